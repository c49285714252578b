#pragma once
#include <cstdint>

#include "engine/render/texture.h"

namespace tumble {

/// A texture that a camera draws into (Camera::setTargetTexture), anti-aliased with
/// `samples` per pixel and resolved after the camera draws. A material (or a UI image) can
/// then show it like any texture. Its colours are stored display-ready (sRGB), as the
/// screen's are. Its GPU storage belongs to the renderer.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int samples = 4);

    int samples() const { return samples_; }
    bool isRenderTarget() const override { return true; }
    /// How many times a camera has drawn into it: what shows it knows its picture changed.
    std::uint64_t drawCount() const { return drawCount_; }
    void noteDrawn() { ++drawCount_; }

private:
    int samples_;
    std::uint64_t drawCount_ = 0;
};

}  // namespace tumble
