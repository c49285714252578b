#pragma once
#include <memory>

namespace tumble {

class Texture;

/// The speech balloon's picture, made in code: a white rounded bubble with a dark outline,
/// three dots inside and a tail at its lower left that points at the speaker's head (to
/// the balloon's left). Mirrored (SpriteRenderer::setFlipX) it points the other way.
/// 128 x 112 pixels, soft edges, transparent around.
std::shared_ptr<Texture> makeBalloonTexture();
/// The same picture painted once per process and shared by every character that shows it
/// (each look's template used to paint its own). Never change its pixels.
const std::shared_ptr<Texture>& balloonTexture();

}  // namespace tumble
