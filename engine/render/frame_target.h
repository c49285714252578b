#pragma once
#include <GLES3/gl3.h>

namespace tumble {

/// What the cameras that film a render texture draw into: a multisampled colour and depth
/// framebuffer, resolved (glBlitFramebuffer) into a single-sample colour texture that
/// materials and the interface sample. With one sample the cameras draw straight into the
/// single-sample framebuffer. Needs a current GL context for its whole life.
class FrameTarget {
public:
    /// `samples` is capped at what the driver offers.
    FrameTarget(int width, int height, int samples);
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }
    /// Both framebuffers are complete.
    bool complete() const { return complete_; }

    /// Binds the framebuffer the cameras draw into.
    void bindForDrawing() const;
    /// Resolves the samples into the single-sample colour texture.
    void resolve() const;
    GLuint resolvedFramebuffer() const { return resolveFbo_; }
    GLuint colorTexture() const { return colorTex_; }
    /// Forgets its GL objects without freeing them (their context is already gone).
    void abandon() { msaaFbo_ = msaaColor_ = depth_ = resolveFbo_ = colorTex_ = 0; }

private:
    int width_;
    int height_;
    int samples_;
    bool complete_ = false;
    GLuint msaaFbo_ = 0;
    GLuint msaaColor_ = 0;
    GLuint depth_ = 0;
    GLuint resolveFbo_ = 0;
    GLuint colorTex_ = 0;
};

}  // namespace tumble
