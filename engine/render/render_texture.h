#pragma once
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

private:
    int samples_;
};

}  // namespace tumble
