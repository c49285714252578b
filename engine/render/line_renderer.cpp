/*
 * Turns a list of points into a flat ribbon of triangles facing the eye. collectDraws() works for
 * one camera at a time: it brings the eye into the points' space, has buildStrip() refill mesh_,
 * and emits one draw item pointing at mesh_ and material_. Because both belong to this object and
 * are reused, an item is good only until the next collectDraws() call and must not outlive the
 * renderer.
 */
#include "engine/render/line_renderer.h"

#include <cassert>

#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace tumble {

LineRenderer::LineRenderer() : mesh_(std::make_shared<Mesh>("Line")), material_(Color(), "Line") {
    material_.setLit(false);
    material_.setDoubleSided(true);
}

void LineRenderer::setPositionCount(int count) {
    assert(count >= 0 && "a line cannot have a negative number of positions");
    // Copied before the resize, which may move the storage.
    vec3 fill = positions_.empty() ? vec3(0) : positions_.back();
    positions_.resize(static_cast<size_t>(count), fill);
}

vec3 LineRenderer::position(int index) const {
    assert(index >= 0 && index < positionCount() && "line position index out of range: setPositionCount first");
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::setPosition(int index, vec3 p) {
    assert(index >= 0 && index < positionCount() && "line position index out of range: setPositionCount first");
    positions_[static_cast<size_t>(index)] = p;
}

void LineRenderer::setWidths(float start, float end) {
    assert(start >= 0 && end >= 0 && "line widths cannot be negative");
    startWidth_ = start;
    endWidth_ = end;
}

namespace {

/// Unit vector across the segment direction `d` and the view direction `view`; any
/// perpendicular when the segment points at the eye.
vec3 across(vec3 d, vec3 view) {
    vec3 s = glm::cross(d, view);
    // Near-parallel vectors give a cross product too short to normalise. The y axis serves
    // instead, or the x axis when d itself runs close to y.
    if (glm::dot(s, s) < 1e-12f) s = glm::cross(d, std::abs(d.y) < 0.9f ? vec3(0, 1, 0) : vec3(1, 0, 0));
    return glm::normalize(s);
}

vec3 directionOr(vec3 v, vec3 fallback) {
    float len = glm::length(v);
    return len > 1e-9f ? v / len : fallback;
}

}  // namespace

void LineRenderer::buildStrip(vec3 eye, Mesh& out) const {
    const size_t n = positions_.size();
    if (n < 2) {
        out.clear();
        return;
    }
    std::vector<float> along(n, 0.0f);
    // Distance travelled so far: points at x = 0, 1 and 4 give 0, 1 and 4, so f below is 0, 0.25
    // and 1.
    for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + glm::distance(positions_[i - 1], positions_[i]);
    const float total = along.back();

    std::vector<vec3> pos, normals;
    std::vector<vec2> uvs;
    std::vector<Color> colors;
    std::vector<std::uint32_t> idx;
    pos.reserve(2 * n);
    for (size_t i = 0; i < n; ++i) {
        const vec3 p = positions_[i];
        // An eye exactly on the point, or two equal neighbours, gives no direction; the fixed
        // fallbacks avoid a division by zero.
        const vec3 view = directionOr(eye - p, vec3(0, 0, -1));
        const vec3 in = i > 0 ? directionOr(p - positions_[i - 1], vec3(1, 0, 0)) : vec3(0);
        const vec3 outDir = i + 1 < n ? directionOr(positions_[i + 1] - p, vec3(1, 0, 0)) : vec3(0);
        vec3 side;
        float scale = 1;
        if (i == 0) side = across(outDir, view);
        else if (i + 1 == n) side = across(in, view);
        else {
            // A mitred joint keeps the strip's width on both segments (capped at sharp turns).
            vec3 s1 = across(in, view), s2 = across(outDir, view);
            // When the line doubles back, s1 and s2 cancel out and s1 is used.
            side = directionOr(s1 + s2, s1);
            // A right-angle turn seen face on has a dot of about 0.707 and widens the joint 1.41
            // times; the 0.5 floor limits that to 2.
            scale = 1 / std::max(glm::dot(side, s1), 0.5f);
        }
        // If all points coincide, the blend goes by index instead of length.
        const float f = total > 0 ? along[i] / total : static_cast<float>(i) / (n - 1);
        const float half = 0.5f * (startWidth_ + (endWidth_ - startWidth_) * f) * scale;
        const Color c = lerp(startColor_, endColor_, f);
        pos.push_back(p - side * half);
        pos.push_back(p + side * half);
        normals.insert(normals.end(), {view, view});
        uvs.insert(uvs.end(), {vec2(f, 0), vec2(f, 1)});
        colors.insert(colors.end(), {c, c});
        if (i > 0) {
            auto a = static_cast<std::uint32_t>(2 * (i - 1));
            // For i = 1 the triangles are 0, 2, 3 and 0, 3, 1, joining the previous pair of
            // vertices to this one.
            idx.insert(idx.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
        }
    }
    out.set(std::move(pos), std::move(normals), std::move(uvs), std::move(idx), std::move(colors));
}

void LineRenderer::collectDraws(const Camera& camera, std::vector<DrawItem>& out) {
    if (positions_.size() < 2) return;
    const mat4 model = useWorldSpace_ ? mat4(1) : transform().localToWorldMatrix();
    vec3 eye = camera.transform().position();
    if (!useWorldSpace_) eye = vec3(glm::inverse(model) * vec4(eye, 1));
    buildStrip(eye, *mesh_);
    material_.setTransparent(startColor_.a < 1 || endColor_.a < 1);
    DrawItem item;
    item.mesh = mesh_;
    item.material = &material_;
    item.model = model;
    item.worldBounds = mesh_->bounds().transformed(model);
    item.castShadows = false;
    item.receiveShadows = false;
    item.sortingOrder = sortingOrder();
    out.push_back(std::move(item));
}

}  // namespace tumble
