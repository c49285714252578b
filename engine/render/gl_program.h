#pragma once
#include <GLES3/gl3.h>

#include <string>

namespace tumble {

/// A linked GLSL ES 3.00 program. Made and freed by the renderer while its context is
/// current.
class GlProgram {
public:
    /// Compiles and links; on failure id() is 0 and `*error` holds the driver's log.
    GlProgram(const std::string& vertexSource, const std::string& fragmentSource, std::string* error);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    GLuint id() const { return id_; }
    /// Location of a uniform (-1 when the compiler dropped it as unused).
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    /// Forgets the program without freeing it (its context is already gone).
    void abandon() { id_ = 0; }

private:
    GLuint id_ = 0;
};

}  // namespace tumble
