/*
 * Culls draw items against the camera's frustum, then sorts the survivors by a depth taken once
 * per item. The result points into the caller's `items`, so that vector must outlive it and not be
 * resized meanwhile. Each visible item needs a non-null material.
 */
#include "engine/render/draw_order.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/frustum.h"
#include "engine/render/material.h"

namespace tumble {

std::vector<const DrawItem*> drawOrder(const std::vector<DrawItem>& items, const Camera& camera) {
    const Frustum frustum(camera.viewProjectionMatrix());
    const vec3 eye = camera.transform().position();
    const vec3 forward = camera.transform().forward();
    struct Entry {
        const DrawItem* item;
        float depth;
        bool transparent;
    };
    std::vector<Entry> entries;
    entries.reserve(items.size());
    for (const DrawItem& it : items) {
        if (!frustum.intersects(it.worldBounds)) continue;
        // Depth is the distance along the view direction to the centre of the bounds, not the
        // straight-line distance from the eye.
        entries.push_back({&it, glm::dot(it.worldBounds.center() - eye, forward), it.material->transparent()});
    }
    // Stable, so items that tie keep their order in `items` and do not swap between frames.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.transparent != b.transparent) return !a.transparent;
        // Opaque items return here, so sortingOrder has no effect on them.
        if (!a.transparent) return a.depth < b.depth;
        if (a.item->sortingOrder != b.item->sortingOrder) return a.item->sortingOrder < b.item->sortingOrder;
        return a.depth > b.depth;
    });
    std::vector<const DrawItem*> out;
    out.reserve(entries.size());
    for (const Entry& e : entries) out.push_back(e.item);
    return out;
}

}  // namespace tumble
