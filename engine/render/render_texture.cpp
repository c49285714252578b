/*
 * Makes a texture for cameras to draw into, bilinear filtered, with one or more samples per pixel.
 */
#include "engine/render/render_texture.h"

#include <cassert>

namespace tumble {

RenderTexture::RenderTexture(int width, int height, int samples) : Texture(width, height), samples_(samples) {
    assert(samples >= 1 && "a render texture needs at least one sample per pixel");
    setFilter(Filter::Bilinear);
}

}  // namespace tumble
