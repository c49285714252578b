#pragma once
#include <memory>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/drawable.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace tumble {

/// A polyline drawn as a flat strip that turns to face the camera, its width and colour
/// blending from the start to the end along its length (a rope, an aiming arc). Unlit;
/// alpha-blended when either end colour is see-through.
class LineRenderer : public Drawable {
public:
    LineRenderer();

    int positionCount() const { return static_cast<int>(positions_.size()); }
    /// Resizes the list, keeping the first positions; new ones repeat the last (or the origin).
    void setPositionCount(int count);
    vec3 position(int index) const;
    void setPosition(int index, vec3 p);
    const std::vector<vec3>& positions() const { return positions_; }
    void setPositions(std::vector<vec3> positions) { positions_ = std::move(positions); }

    Color startColor() const { return startColor_; }
    Color endColor() const { return endColor_; }
    void setColors(Color start, Color end) {
        startColor_ = start;
        endColor_ = end;
    }
    float startWidth() const { return startWidth_; }
    float endWidth() const { return endWidth_; }
    void setWidth(float width) { setWidths(width, width); }
    void setWidths(float start, float end);

    /// Positions are in world space (default) or in the GameObject's local space.
    bool useWorldSpace() const { return useWorldSpace_; }
    void setUseWorldSpace(bool w) { useWorldSpace_ = w; }

    /// Fills `out` with the strip as seen from `eye` (in the positions' space): two vertices
    /// per position, left then right of the line, each pair `width` apart across the line
    /// and across the view. Fewer than two positions give an empty mesh.
    void buildStrip(vec3 eye, Mesh& out) const;

    void collectDraws(const Camera& camera, std::vector<DrawItem>& out) override;

private:
    std::vector<vec3> positions_;
    Color startColor_;
    Color endColor_;
    float startWidth_ = 0.2f;
    float endWidth_ = 0.2f;
    bool useWorldSpace_ = true;
    std::shared_ptr<Mesh> mesh_;
    Material material_;
};

}  // namespace tumble
