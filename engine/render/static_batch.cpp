/*
 * Replaces groups of compatible mesh renderers with merged world-space meshes. Capturing sorts the
 * eligible renderers into groups, disables them and marks the batch stale; the next collectDraws()
 * builds the meshes from the parts' transforms at that moment and reuses them until the batch is
 * stale again. Releasing enables the parts and drops the groups.
 */
#include "engine/render/static_batch.h"

#include <algorithm>
#include <tuple>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"

namespace tumble {

namespace {

/// What parts must share to be drawn as one: the material, the attributes (an absent one
/// has no stand-in that would draw the same), the shadow flags and the draw order.
using GroupKey = std::tuple<const Material*, bool, bool, bool, bool, bool, int>;

GroupKey keyOf(const MeshRenderer& r) {
    const Mesh& m = *r.mesh();
    return {r.sharedMaterial().get(), !m.normals().empty(), !m.uvs().empty(), !m.colors().empty(),
            r.castShadows(),          r.receiveShadows(),   r.sortingOrder()};
}

// Only renderers that are enabled now qualify, which is why release() can simply enable every part
// again. The determinant test also turns away a part scaled flat to zero, whose matrix has no
// inverse for merge() to take.
bool mergeable(const MeshRenderer& r) {
    if (!r.enabled() || !r.gameObject().activeInHierarchy()) return false;
    if (!r.mesh() || r.mesh()->indices().empty() || !r.sharedMaterial()) return false;
    if (r.sharedMaterials().size() != 1 || r.sharedMaterial()->transparent()) return false;
    // A mirroring matrix turns its triangles' fronts; the renderer flips its culling for it.
    return glm::determinant(glm::mat3(r.transform().localToWorldMatrix())) > 0;
}

std::shared_ptr<Mesh> merge(const std::vector<Ref<MeshRenderer>>& parts) {
    std::vector<vec3> positions, normals;
    std::vector<vec2> uvs;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;
    for (const Ref<MeshRenderer>& ref : parts) {
        const MeshRenderer* r = ref.get();
        // A part that is gone, or has lost its mesh since capture, is left out.
        if (!r || !r->mesh()) continue;
        const Mesh& m = *r->mesh();
        const mat4 model = r->transform().localToWorldMatrix();
        // As the renderer has it: the normal matrix here, the normalising in the shader.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
        // Taken before this part's vertices are appended, to shift its indices past those already
        // there: after a first part of 24 vertices, the second part's index 0 becomes 24.
        const auto base = static_cast<std::uint32_t>(positions.size());
        for (const vec3& p : m.positions()) positions.push_back(vec3(model * vec4(p, 1.0f)));
        for (const vec3& n : m.normals()) normals.push_back(normalMatrix * n);
        uvs.insert(uvs.end(), m.uvs().begin(), m.uvs().end());
        colors.insert(colors.end(), m.colors().begin(), m.colors().end());
        for (std::uint32_t i : m.indices()) indices.push_back(base + i);
    }
    auto mesh = std::make_shared<Mesh>("batch");
    mesh->set(std::move(positions), std::move(normals), std::move(uvs), std::move(indices), std::move(colors));
    return mesh;
}

}  // namespace

void StaticBatch::capture(GameObject& root, const Camera& viewer) {
    // Must come before the search: parts still held from an earlier capture are disabled, and
    // mergeable() would refuse them.
    release();
    std::vector<std::pair<GroupKey, std::vector<MeshRenderer*>>> found;  // in the order met
    int layer = -1;
    for (MeshRenderer* r : root.getComponentsInChildren<MeshRenderer>()) {
        if (!mergeable(*r) || !viewer.seesLayer(r->gameObject().layer())) continue;
        const GroupKey key = keyOf(*r);
        // A linear search keeps groups in the order met; a map sorted by key would order them by
        // material address.
        auto it = std::find_if(found.begin(), found.end(), [&](const auto& f) { return f.first == key; });
        if (it == found.end()) it = found.insert(found.end(), {key, {}});
        it->second.push_back(r);
    }
    for (auto& [key, parts] : found) {
        if (parts.size() < 2) continue;  // one part is one draw either way
        Group g;
        g.material = parts.front()->sharedMaterial();
        g.castShadows = std::get<4>(key);
        g.receiveShadows = std::get<5>(key);
        g.sortingOrder = std::get<6>(key);
        // The layer comes from the first group that is really merged, not from a part that stays
        // alone. It remains -1 if nothing merges, and this object's layer is then left as it was.
        if (layer < 0) layer = parts.front()->gameObject().layer();
        for (MeshRenderer* r : parts) {
            r->setEnabled(false);
            g.parts.push_back(r->refAs<MeshRenderer>());
        }
        groups_.push_back(std::move(g));
    }
    if (layer >= 0) gameObject().setLayer(layer);  // seen by the cameras that saw the parts
    stale_ = true;
}

void StaticBatch::release() {
    for (const Group& g : groups_)
        for (const Ref<MeshRenderer>& r : g.parts)
            if (MeshRenderer* part = r.get()) part->setEnabled(true);
    groups_.clear();
}

size_t StaticBatch::partsCaptured() const {
    size_t n = 0;
    for (const Group& g : groups_) n += g.parts.size();
    return n;
}

bool StaticBatch::mayCastShadows() const {
    return std::any_of(groups_.begin(), groups_.end(), [](const Group& g) { return g.castShadows; });
}

void StaticBatch::collectDraws(const Camera&, std::vector<DrawItem>& out) {
    // Every group gets a new mesh, read from the parts' current transforms; being disabled does
    // not keep a part out.
    if (stale_)
        for (Group& g : groups_) g.mesh = merge(g.parts);
    stale_ = false;
    for (const Group& g : groups_) {
        // A group whose parts have all gone merges to an empty mesh and adds no draw.
        if (!g.mesh || g.mesh->indices().empty()) continue;
        DrawItem item;
        item.mesh = g.mesh;
        item.material = g.material.get();
        // The vertices are already in world space, so the mesh's own bounds serve unchanged.
        item.worldBounds = g.mesh->bounds();
        item.castShadows = g.castShadows;
        item.receiveShadows = g.receiveShadows;
        item.sortingOrder = g.sortingOrder;
        out.push_back(std::move(item));
    }
}

}  // namespace tumble
