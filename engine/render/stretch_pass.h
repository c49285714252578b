#pragma once
#include <GLES3/gl3.h>

#include <memory>
#include <string>

namespace tumble {

class GlProgram;

/// Stretches a texture over the whole draw framebuffer with bilinear filtering: the smaller
/// scene over the window. A textured quad of its own rather than glBlitFramebuffer: the
/// software rasteriser builds its blitter's shader variants afresh in every process, about a
/// tenth of the first frame's work, while a program's variants come from its disk cache.
/// Made and used while the window's context is current.
class StretchPass {
public:
    /// On failure ready() is false and `*error` holds the driver's log.
    explicit StretchPass(std::string* error);
    ~StretchPass();
    StretchPass(const StretchPass&) = delete;
    StretchPass& operator=(const StretchPass&) = delete;

    bool ready() const;
    /// Draws `texture` over the bound draw framebuffer, `width` x `height` pixels. Leaves
    /// blending, depth test, culling and scissor off; the program, vertex array and the
    /// texture of unit 0 are changed. On a software rasteriser the draw is handed to the
    /// driver at once (see submitsAtOnce).
    void draw(GLuint texture, int width, int height) const;
    /// Whether draw() flushes: a CPU rasteriser only starts filling a framebuffer once its
    /// commands are handed over, so the stretch would otherwise wait for everything drawn over
    /// it (the interface) instead of being filled while that is recorded. A tiled GPU would
    /// have to store and reload the window for a flush, so there it does not.
    bool submitsAtOnce() const { return submitAtOnce_; }
    /// Forgets its GL objects without freeing them (their context is already gone).
    void abandon();

private:
    std::unique_ptr<GlProgram> program_;
    GLuint vao_ = 0, vbo_ = 0;
    bool submitAtOnce_ = false;
};

}  // namespace tumble
