/*
 * Turns one mesh and its list of materials into draw items, one per material, that share a matrix
 * and bounds. The first material is stored apart from the rest, and a flag tells whether it is a
 * private copy. Setting materials clears that flag; asking for the mutable one copies on first use
 * and sets it.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/transform.h"

namespace tumble {

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsMaterial_ = false;
}

std::vector<std::shared_ptr<Material>> MeshRenderer::sharedMaterials() const {
    std::vector<std::shared_ptr<Material>> all;
    if (material_) all.push_back(material_);
    all.insert(all.end(), more_.begin(), more_.end());
    return all;
}

void MeshRenderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    setSharedMaterial(materials.empty() ? nullptr : materials.front());
    // With no second material the range is end to end, which empties the old list.
    more_.assign(materials.size() > 1 ? materials.begin() + 1 : materials.end(), materials.end());
}

Material& MeshRenderer::material() {
    if (!ownsMaterial_) {
        material_ = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
        ownsMaterial_ = true;
    }
    return *material_;
}

Bounds MeshRenderer::worldBounds() const {
    return mesh_ ? mesh_->bounds().transformed(transform().localToWorldMatrix()) : Bounds();
}

void MeshRenderer::collectDraws(const Camera&, std::vector<DrawItem>& out) {
    if (!mesh_ || !material_ || mesh_->indices().empty()) return;
    DrawItem item;
    item.mesh = mesh_;
    // The item borrows a raw pointer, so the material must outlive the use of `out`.
    item.material = material_.get();
    item.model = transform().localToWorldMatrix();
    item.worldBounds = mesh_->bounds().transformed(item.model);
    item.castShadows = castShadows_;
    item.receiveShadows = receiveShadows_;
    item.sortingOrder = sortingOrder();
    out.push_back(item);
    for (const auto& more : more_) {
        if (!more) continue;
        out.push_back(item);
        out.back().material = more.get();
        out.back().castShadows = false;  // the first pass casts the shape's shadow
    }
}

}  // namespace tumble
