/*
 * Turns a vertex and a fragment source into a linked program, giving up at the first stage that
 * fails. Each failure path writes the driver's log to *error and deletes what was made so far, so
 * id_ becomes non-zero only after a successful link.
 */
#include "engine/render/gl_program.h"

#include <vector>

namespace tumble {

namespace {

std::string infoLog(GLuint object, bool program) {
    GLint len = 0;
    if (program) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &len);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &len);
    // The length GL reports includes the terminating zero; keeping at least one zero byte makes an
    // empty log come back as an empty string.
    std::vector<char> text(static_cast<size_t>(len > 1 ? len : 1), '\0');
    if (program) glGetProgramInfoLog(object, len, nullptr, text.data());
    else glGetShaderInfoLog(object, len, nullptr, text.data());
    return text.data();
}

GLuint compile(GLenum type, const std::string& source, std::string* error) {
    GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        *error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + infoLog(s, false);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

// error must not be null, since a failure writes through it.
GlProgram::GlProgram(const std::string& vertexSource, const std::string& fragmentSource, std::string* error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    glDeleteShader(vs);  // flagged; freed with the program
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        *error = "link: " + infoLog(p, true);
        glDeleteProgram(p);
        return;
    }
    id_ = p;
}

GlProgram::~GlProgram() {
    // id_ is 0 after a failed build or abandon(), and then no GL call is made.
    if (id_) glDeleteProgram(id_);
}

}  // namespace tumble
