#pragma once
#include "engine/render/texture.h"

namespace tumble {

/// Uploads a texture's pixels into the GL texture `id` (bound to GL_TEXTURE_2D on return),
/// rows flipped to GL's bottom-first order, with the texture's filter and wrap. Needs a
/// current GL context; used by every GL path that shows our textures.
void uploadTexture(const Texture& t, unsigned id);

}  // namespace tumble
