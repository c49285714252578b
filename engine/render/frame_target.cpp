/*
 * Builds the GL objects for an offscreen picture in one of two layouts, chosen by the clamped
 * sample count. With one sample, drawing goes straight into the framebuffer that holds the colour
 * texture; with more, it goes into a multisampled framebuffer and reaches the texture when
 * resolve() copies it. So the order is bindForDrawing(), the draws, resolve(), then sampling the
 * texture. The constructor puts back the bindings it saved, while bindForDrawing() and a
 * multisample resolve() leave theirs changed.
 */
#include "engine/render/frame_target.h"

#include <algorithm>

#include "engine/render/driver_allocations.h"

namespace tumble {

FrameTarget::FrameTarget(int width, int height, int samples) : width_(width), height_(height) {
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // A request for 8 where the driver offers 4 gives 4, and 0 or less gives 1.
    samples_ = std::clamp(samples, 1, std::max(1, static_cast<int>(maxSamples)));
    // Made in the middle of a frame too: leave the bindings as they were.
    GLint oldFbo = 0, oldTex = 0, oldRb = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &oldFbo);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &oldTex);
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &oldRb);

    glGenTextures(1, &colorTex_);
    glBindTexture(GL_TEXTURE_2D, colorTex_);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    if (samples_ > 1) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
    else glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);

    glGenFramebuffers(1, &resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTex_, 0);
    // Attachments of one framebuffer must have equal sample counts, so a multisampled depth_ goes
    // with msaaColor_ below instead.
    if (samples_ == 1) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    if (samples_ > 1) {
        glGenRenderbuffers(1, &msaaColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
        glGenFramebuffers(1, &msaaFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        complete_ = complete_ && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(oldRb));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(oldTex));
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(oldFbo));
}

FrameTarget::~FrameTarget() {
    // abandon() zeroes the handles; returning here avoids GL calls after the context has gone.
    if (!resolveFbo_) return;  // abandoned
    // With one sample the msaa handles are still 0, which the glDelete calls ignore.
    GLuint fbos[] = {msaaFbo_, resolveFbo_};
    GLuint rbs[] = {msaaColor_, depth_};
    glDeleteFramebuffers(2, fbos);
    glDeleteRenderbuffers(2, rbs);
    glDeleteTextures(1, &colorTex_);
}

void FrameTarget::bindForDrawing() const { glBindFramebuffer(GL_FRAMEBUFFER, samples_ > 1 ? msaaFbo_ : resolveFbo_); }

void FrameTarget::resolve() const {
    if (samples_ <= 1) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    DriverAllocations driver;
    // A multisample resolve in GLES 3.0 needs equal rectangles and matching colour formats, hence
    // GL_RGBA8 on both sides.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // The samples are not needed again: a tiled GPU then need not write them back.
    const GLenum discard[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT};
    // Invalidation acts on the bound draw framebuffer, which is still resolveFbo_ after the blit;
    // without this rebind the resolved picture would be discarded.
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
    glInvalidateFramebuffer(GL_FRAMEBUFFER, 2, discard);
}

}  // namespace tumble
