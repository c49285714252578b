#include "engine/render/screen_target.h"

#include <algorithm>

#include "engine/render/driver_allocations.h"

namespace tumble {

namespace {

/// The sized format of the window's colour buffer, which the samples must share for GL ES to
/// resolve them into it.
GLenum windowColorFormat() {
    GLint r = 0, g = 0, b = 0, a = 0;
    glGetIntegerv(GL_RED_BITS, &r);
    glGetIntegerv(GL_GREEN_BITS, &g);
    glGetIntegerv(GL_BLUE_BITS, &b);
    glGetIntegerv(GL_ALPHA_BITS, &a);
    if (r == 5 && g == 6 && b == 5) return GL_RGB565;
    return a > 0 ? GL_RGBA8 : GL_RGB8;
}

}  // namespace

ScreenTarget::ScreenTarget(int width, int height, int samples, bool keepFrames)
    : width_(width), height_(height), requested_(samples) {
    // Made in the middle of a frame too: leave the bindings as they were.
    GLint oldFbo = 0, oldTex = 0, oldRb = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &oldFbo);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &oldTex);
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &oldRb);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const GLenum format = windowColorFormat();
    GLint maxSamples = 1;
    glGetInternalformativ(GL_RENDERBUFFER, format, GL_SAMPLES, 1, &maxSamples);  // the largest comes first
    samples_ = std::clamp(samples, 1, std::max(1, static_cast<int>(maxSamples)));

    if (samples_ > 1) {
        GLuint rbs[2];
        glGenRenderbuffers(2, rbs);
        msaaColor_ = rbs[0];
        depth_ = rbs[1];
        glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, format, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
        glGenFramebuffers(1, &msaaFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    if (keepFrames) {
        glGenTextures(1, &keptTex_);
        glBindTexture(GL_TEXTURE_2D, keptTex_);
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
    if (!msaaFbo_ && !keptFbo_) return;  // nothing made, or abandoned
    const GLuint fbos[] = {msaaFbo_, keptFbo_};
    const GLuint rbs[] = {msaaColor_, depth_};
    glDeleteFramebuffers(2, fbos);  // GL skips the zeros
    glDeleteRenderbuffers(2, rbs);
    if (keptTex_) glDeleteTextures(1, &keptTex_);
}

void ScreenTarget::bindForDrawing() const { glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_); }

void ScreenTarget::finish() const {
    if (msaaFbo_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        {
            DriverAllocations driver;
            glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        // The samples are not needed again: a tiled GPU then need not write them back.
        const GLenum discard[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT};
        glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, 2, discard);
    }
    if (keptFbo_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, keptFbo_);
        DriverAllocations driver;
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace tumble
