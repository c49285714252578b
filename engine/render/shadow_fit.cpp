#include "engine/render/shadow_fit.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace tumble {

int shadowMapSize(float worldSize, float softness, int maxResolution) {
    if (softness <= 0 || worldSize <= 0) return maxResolution;
    // Any size will do (GL ES 3 has no power-of-two rule); whole blocks of 32 keep a
    // changing scene from asking for a new map every few frames.
    constexpr int kBlock = 32;
    const float texels = std::ceil(worldSize / (softness * 0.25f));
    const int size = texels >= static_cast<float>(maxResolution)
                         ? maxResolution
                         : (static_cast<int>(texels) + kBlock - 1) / kBlock * kBlock;
    return std::clamp(size, std::min(2 * kBlock, maxResolution), maxResolution);
}

namespace {

/// The light's view: looks along `direction`, so what it sees has z < 0 (nearer is larger).
mat4 lightView(vec3 direction) {
    vec3 f = glm::normalize(direction);
    vec3 up = std::abs(f.y) > 0.99f ? vec3(0, 0, 1) : vec3(0, 1, 0);
    return glm::lookAt(vec3(0), f, up);
}

}  // namespace

bool mayShadow(vec3 direction, const Bounds& caster, const Bounds& receivers) {
    if (caster.empty() || receivers.empty()) return false;
    const mat4 view = lightView(direction);
    const Bounds c = caster.transformed(view), r = receivers.transformed(view);
    return c.min.x <= r.max.x && c.max.x >= r.min.x && c.min.y <= r.max.y && c.max.y >= r.min.y && c.max.z >= r.min.z;
}

ShadowFit fitDirectionalShadow(vec3 direction, const Bounds& casters, const Bounds& receivers, int resolution,
                               float margin) {
    ShadowFit fit;
    if (casters.empty()) return fit;
    const mat4 view = lightView(direction);

    const Bounds lc = casters.transformed(view);
    Bounds depth = lc;
    // The square need reach only as far as receivers do (a caster off to the side of
    // everything that is drawn throws its shadow on nothing).
    Bounds area = lc;
    if (!receivers.empty()) {
        const Bounds lr = receivers.transformed(view);
        depth.encapsulate(lr);
        Bounds both(glm::max(lc.min, lr.min), glm::min(lc.max, lr.max));
        if (both.min.x <= both.max.x && both.min.y <= both.max.y) {
            area.min = vec3(vec2(both.min), lc.min.z);
            area.max = vec3(vec2(both.max), lc.max.z);
        }
    }

    // Half-size in steps of an eighth of its power of two: a caster walking across the
    // scene changes it rarely, and each change is small.
    float half = std::max(area.size().x, area.size().y) * 0.5f + margin;
    float step = std::exp2(std::floor(std::log2(std::max(half, 1e-3f)))) / 8;
    half = std::ceil(half / step) * step;
    float texel = 2 * half / static_cast<float>(resolution);
    vec2 centre(area.center());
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
