#pragma once
#include <GLES3/gl3.h>

#include "engine/render/quality_tier.h"

namespace tumble {

/// What the cameras that draw to the screen draw into. With several samples, a multisampled
/// colour and depth framebuffer that finish() resolves straight into the window's framebuffer
/// (one pass: no single-sample image in between to copy); with one sample, the window's own
/// framebuffer. The window's pixels are gone once it presents, so a target made with
/// `keepFrames` also copies each finished frame into a texture of its own for reading back.
/// With a scale below 1 the cameras draw into a smaller framebuffer of the same kind, which
/// finish() stretches over the window with linear filtering (its colour is then a texture, so
/// that a StretchPass can draw it).
/// Needs a current GL context, the window's, for its whole life.
/// A side of `pixels` at `scale`, which is held to [kMinSceneScale, 1]; at least one pixel.
int sceneExtent(int pixels, float scale);

class StretchPass;

class ScreenTarget {
public:
    /// `samples` is capped at what the driver offers for the window's colour format; `scale`
    /// is the scene's share of each side (see sceneExtent).
    ScreenTarget(int width, int height, int samples, bool keepFrames, float scale = 1.0f);
    ~ScreenTarget();
    ScreenTarget(const ScreenTarget&) = delete;
    ScreenTarget& operator=(const ScreenTarget&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    /// The size the cameras draw at: the window's, or less with a scale below 1.
    int sceneWidth() const { return sceneWidth_; }
    int sceneHeight() const { return sceneHeight_; }
    float scale() const { return scale_; }
    /// The scene is smaller than the window.
    bool scaled() const { return sceneWidth_ != width_ || sceneHeight_ != height_; }
    int samples() const { return samples_; }
    /// The samples it was made with before the driver's cap.
    int requestedSamples() const { return requested_; }
    /// Every framebuffer it made is complete.
    bool complete() const { return complete_; }

    /// Binds the framebuffer the cameras draw into.
    void bindForDrawing() const;
    /// Puts the frame into the window's framebuffer (resolving the samples; a smaller scene
    /// stretched by `stretch` when it is given and ready, else by a blit), then copies it into
    /// the kept frame if there is one. Leaves the window's framebuffer bound.
    void finish(const StretchPass* stretch = nullptr) const;
    /// The framebuffer that holds the last finished frame, single-sampled; 0 unless frames
    /// are kept.
    GLuint keptFramebuffer() const { return keptFbo_; }
    /// Forgets its GL objects without freeing them (their context is already gone).
    void abandon() {
        msaaFbo_ = msaaColor_ = depth_ = resolveFbo_ = keptFbo_ = keptTex_ = sceneTex_ = 0;
    }

private:
    int width_;
    int height_;
    float scale_;
    int sceneWidth_;
    int sceneHeight_;
    int samples_ = 1;
    int requested_ = 1;
    bool complete_ = true;
    GLuint msaaFbo_ = 0;
    GLuint msaaColor_ = 0;
    GLuint depth_ = 0;
    GLuint resolveFbo_ = 0;  // a scaled, multisampled scene resolves here before it is stretched
    GLuint keptFbo_ = 0;
    GLuint keptTex_ = 0;
    GLuint sceneTex_ = 0;  // a smaller scene's single-sample colour, the one the stretch reads
};

}  // namespace tumble
