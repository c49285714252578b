/*
 * Derives the light's unit direction from its transform and stores the shadow map size, whose
 * range an assert checks.
 */
#include "engine/render/light.h"

#include <cassert>

#include "engine/core/transform.h"

namespace tumble {

vec3 Light::direction() const { return glm::normalize(transform().forward()); }

void Light::setShadowResolution(int texels) {
    assert(texels >= 64 && texels <= 8192 && "a shadow map is between 64 and 8192 texels a side");
    shadowResolution_ = texels;
}

}  // namespace tumble
