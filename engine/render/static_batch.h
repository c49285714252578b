#pragma once
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/drawable.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace tumble {

class Camera;
class GameObject;
class MeshRenderer;

/// Draws a still figure with one draw per material instead of one per part. capture()
/// takes over the opaque parts under a root that `viewer` sees and that share a material
/// (and the same vertex attributes, shadow flags and draw order): their renderers are
/// switched off, and this draws each such set as one world-space mesh, merged from the
/// parts as they stand when the frame is drawn (after every update and animation), so the
/// picture is the same but for the last bit of the float arithmetic. This object takes the
/// first merged part's layer; a camera that sees other layers than `viewer` sees the merged
/// parts as it sees that one. Transparent, multi-material and mirrored parts, and a material
/// only one part uses, keep their own draws. The meshes are merged at the first draw after
/// capture() or refresh() and kept: the figure is meant to stand still. release() gives
/// the parts back their renderers.
class StaticBatch : public Drawable {
public:
    void capture(GameObject& root, const Camera& viewer);
    /// Merges again at the next draw (the figure moved).
    void refresh() { stale_ = true; }
    void release();
    /// Parts drawn merged.
    size_t partsCaptured() const;

    void collectDraws(const Camera& camera, std::vector<DrawItem>& out) override;
    bool mayCastShadows() const override;
    void onDestroy() override { release(); }

private:
    struct Group {
        std::shared_ptr<Material> material;
        std::vector<Ref<MeshRenderer>> parts;
        bool castShadows = false, receiveShadows = false;
        int sortingOrder = 0;
        std::shared_ptr<Mesh> mesh;
    };
    std::vector<Group> groups_;
    bool stale_ = true;
};

}  // namespace tumble
