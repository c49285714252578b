#pragma once
#include <GLES3/gl3.h>

namespace tumble {

/// The directional light's depth map: a square depth texture set up for hardware
/// comparison (sampler2DShadow, bilinear), drawn by the shadow pass. Needs a current GL
/// context for its whole life.
class ShadowMap {
public:
    explicit ShadowMap(int size);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    int size() const { return size_; }
    GLuint framebuffer() const { return fbo_; }
    GLuint depthTexture() const { return tex_; }
    bool complete() const { return complete_; }
    /// Forgets its GL objects without freeing them (their context is already gone).
    void abandon() { fbo_ = tex_ = 0; }

private:
    int size_;
    GLuint fbo_ = 0;
    GLuint tex_ = 0;
    bool complete_ = false;
};

}  // namespace tumble
