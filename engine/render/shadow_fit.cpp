#include "engine/render/shadow_fit.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace tumble {

int shadowMapSize(float worldSize, float softness, int maxResolution) {
    if (softness <= 0 || worldSize <= 0) return maxResolution;
    int size = 256;
    while (size < maxResolution && static_cast<float>(size) * softness * 0.25f < worldSize) size *= 2;
    return std::min(size, maxResolution);
}

ShadowFit fitDirectionalShadow(vec3 direction, const Bounds& casters, const Bounds& receivers, int resolution,
                               float margin) {
    ShadowFit fit;
    if (casters.empty()) return fit;
    vec3 f = glm::normalize(direction);
    vec3 up = std::abs(f.y) > 0.99f ? vec3(0, 0, 1) : vec3(0, 1, 0);
    mat4 view = glm::lookAt(vec3(0), f, up);  // looks along f; what the light sees has z < 0

    Bounds lc = casters.transformed(view);
    Bounds depth = lc;
    depth.encapsulate(receivers.transformed(view));

    // Half-size in steps of an eighth of its power of two: a caster walking across the
    // scene changes it rarely, and each change is small.
    float half = std::max(lc.size().x, lc.size().y) * 0.5f + margin;
    float step = std::exp2(std::floor(std::log2(std::max(half, 1e-3f)))) / 8;
    half = std::ceil(half / step) * step;
    float texel = 2 * half / static_cast<float>(resolution);
    vec2 centre(lc.center());
    centre = glm::floor(centre / texel) * texel;

    // A little depth room either side keeps surfaces that touch the box from being clipped.
    float pad = std::max(margin, 0.5f);
    mat4 proj = glm::ortho(centre.x - half, centre.x + half, centre.y - half, centre.y + half,
                           -depth.max.z - pad, -depth.min.z + pad);
    fit.viewProjection = proj * view;
    fit.worldSize = 2 * half;
    fit.texelSize = texel;
    return fit;
}

}  // namespace tumble
