#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/bounds.h"

namespace tumble {

class Camera;
class Material;
class Mesh;

/// One mesh to draw with one material: one draw call.
struct DrawItem {
    std::shared_ptr<Mesh> mesh;
    const Material* material = nullptr;  // owned by the drawable, valid for this frame
    mat4 model{1};
    Bounds worldBounds;
    bool castShadows = false;
    bool receiveShadows = true;
    int sortingOrder = 0;
};

/// Base of the components that put something on screen (mesh, line, sprite, particles).
/// Their logic runs without a GL context; the renderer asks each active one for its draws
/// every frame, and only the renderer talks to the GPU.
class Drawable : public Component {
public:
    /// Adds this frame's draw items as seen by `camera` (a line turns to face it).
    virtual void collectDraws(const Camera& camera, std::vector<DrawItem>& out) = 0;

    /// Whether collectDraws may give shadow casters; the shadow pass asks only those that may.
    virtual bool mayCastShadows() const { return false; }

    /// Transparent draws are ordered by this first (lower first), then farthest first.
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }

private:
    int sortingOrder_ = 0;
};

}  // namespace tumble
