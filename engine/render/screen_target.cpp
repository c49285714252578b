/*
 * Builds the framebuffers a frame is drawn into and carries the finished picture to the window.
 * The constructor chooses a layout from the sample count and the scale. At full size with one
 * sample, msaaFbo_ stays 0 and the cameras draw straight into the window; otherwise they draw into
 * a framebuffer made here. Each frame, bindForDrawing() comes before the cameras and finish()
 * after them, and finish() tells the layouts apart by which framebuffer names are not 0.
 */
#include "engine/render/screen_target.h"

#include <algorithm>
#include <cmath>

#include "engine/render/driver_allocations.h"
#include "engine/render/stretch_pass.h"

namespace tumble {

namespace {

/// A single-sample colour texture that a stretch samples bilinearly.
GLuint makeColorTexture(GLenum format, int width, int height) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexStorage2D(GL_TEXTURE_2D, 1, format, width, height);
    // Blending must be asked for here: GL's default minification filter takes the nearest texel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Without clamping, the default repeat would blend the picture's edge pixels with those of the
    // opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return tex;
}

/// The sized format of the window's colour buffer, which the samples must share for GL ES to
/// resolve them into it.
GLenum windowColorFormat() {
    GLint r = 0, g = 0, b = 0, a = 0;
    // These queries describe the framebuffer bound for drawing, so the caller binds the window's
    // (0) first.
    glGetIntegerv(GL_RED_BITS, &r);
    glGetIntegerv(GL_GREEN_BITS, &g);
    glGetIntegerv(GL_BLUE_BITS, &b);
    glGetIntegerv(GL_ALPHA_BITS, &a);
    if (r == 5 && g == 6 && b == 5) return GL_RGB565;
    // Past 5-6-5, only the alpha bits decide: 8-8-8-0 gives GL_RGB8, 8-8-8-8 gives GL_RGBA8.
    return a > 0 ? GL_RGBA8 : GL_RGB8;
}

}  // namespace

int sceneExtent(int pixels, float scale) {
    const float s = std::clamp(scale, kMinSceneScale, 1.0f);
    // Rounds to the nearest pixel: 1080 at 0.75 gives 810, and 5 gives 3.75, so 4. A side of 0
    // becomes 1, because a framebuffer attachment cannot be empty.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(pixels) * s)));
}

ScreenTarget::ScreenTarget(int width, int height, int samples, bool keepFrames, float scale)
    : width_(width),
      height_(height),
      scale_(std::clamp(scale, kMinSceneScale, 1.0f)),
      sceneWidth_(sceneExtent(width, scale)),
      sceneHeight_(sceneExtent(height, scale)),
      requested_(samples) {
    // Made in the middle of a frame too: leave the bindings as they were.
    GLint oldFbo = 0, oldTex = 0, oldRb = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &oldFbo);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &oldTex);
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &oldRb);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const GLenum format = windowColorFormat();
    GLint maxSamples = 1;
    glGetInternalformativ(GL_RENDERBUFFER, format, GL_SAMPLES, 1, &maxSamples);  // the largest comes first
    // The lower of the request and the driver's limit, never under 1: 4 asked with a limit of 2
    // gives 2, and 0 asked gives 1. Should the query write nothing, maxSamples keeps its 1.
    samples_ = std::clamp(samples, 1, std::max(1, static_cast<int>(maxSamples)));

    // Compares rounded sizes, not the scale: 100 pixels at 0.999 still round to 100, so no smaller
    // buffer is made.
    const bool scaled = sceneWidth_ != width || sceneHeight_ != height;
    if (samples_ > 1 || scaled) {
        // Zero samples makes an ordinary buffer, which a blit may stretch; a multisampled one
        // it may not.
        const GLsizei n = samples_ > 1 ? samples_ : 0;
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        // Depth takes the same sample count and size as the colour attached below; attachments
        // with differing sample counts would leave the framebuffer incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, GL_DEPTH_COMPONENT24, sceneWidth_, sceneHeight_);
        glGenFramebuffers(1, &msaaFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
        if (samples_ == 1) {
            sceneTex_ = makeColorTexture(format, sceneWidth_, sceneHeight_);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneTex_, 0);
        } else {
            glGenRenderbuffers(1, &msaaColor_);
            glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, format, sceneWidth_, sceneHeight_);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
        }
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    // GL ES resolves samples only between equal rectangles, so shrinking and multisampling
    // together need a second, single-sample framebuffer of the scene's size. sceneTex_ is still
    // unset here, since the branch above gave the samples a renderbuffer.
    if (scaled && samples_ > 1) {
        sceneTex_ = makeColorTexture(format, sceneWidth_, sceneHeight_);
        glGenFramebuffers(1, &resolveFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneTex_, 0);
        // Joined with the earlier result, so that a later success cannot hide a framebuffer that
        // failed.
        complete_ = complete_ && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    if (keepFrames) {
        glGenTextures(1, &keptTex_);
        glBindTexture(GL_TEXTURE_2D, keptTex_);
        // Window-sized even when the scene is smaller, because finish() copies it from the window
        // after the stretch.
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
        glGenFramebuffers(1, &keptFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, keptFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, keptTex_, 0);
        complete_ = complete_ && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(oldRb));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(oldTex));
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(oldFbo));
}

ScreenTarget::~ScreenTarget() {
    // Testing these two is enough: the other objects are only made along with one of them. After
    // abandon() both are 0, so no GL call is made without a context.
    if (!msaaFbo_ && !keptFbo_) return;  // nothing made, or abandoned
    const GLuint fbos[] = {msaaFbo_, resolveFbo_, keptFbo_};
    const GLuint rbs[] = {msaaColor_, depth_};
    glDeleteFramebuffers(3, fbos);  // GL skips the zeros
    glDeleteRenderbuffers(2, rbs);
    const GLuint texs[] = {keptTex_, sceneTex_};
    glDeleteTextures(2, texs);
}

// With msaaFbo_ at 0 this binds the window's own framebuffer.
void ScreenTarget::bindForDrawing() const { glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_); }

void ScreenTarget::finish(const StretchPass* stretch) const {
    // When this is 0 the cameras have already drawn into the window, and only the kept copy may be
    // left to do.
    if (msaaFbo_) {
        GLuint source = msaaFbo_;
        if (resolveFbo_) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
            DriverAllocations driver;
            glBlitFramebuffer(0, 0, sceneWidth_, sceneHeight_, 0, 0, sceneWidth_, sceneHeight_, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
            source = resolveFbo_;
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        if (scaled() && stretch && stretch->ready()) {
            // Each window pixel blends the four scene pixels around it, as the blit would.
            stretch->draw(sceneTex_, width_, height_);
        } else {
            // Same size: the samples' resolve; smaller: stretched, each window pixel blending
            // the four scene pixels around it.
            DriverAllocations driver;
            // At a scale of 0.75, for example, 1440 x 810 is spread over 1920 x 1080 with linear
            // filtering.
            glBlitFramebuffer(0, 0, sceneWidth_, sceneHeight_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                              scaled() ? GL_LINEAR : GL_NEAREST);
        }
        // The samples are not needed again: a tiled GPU then need not write them back.
        const GLenum discard[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT};
        // Bound again because the read side may be resolveFbo_ by now. The discard must follow the
        // copies above, since it leaves these attachments' contents undefined.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
        glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, 2, discard);
    }
    if (keptFbo_) {
        // Reads the window back, so the kept frame includes the resolve and the stretch.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, keptFbo_);
        DriverAllocations driver;
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace tumble
