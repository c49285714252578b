#pragma once
#include <memory>
#include <vector>

#include "engine/render/drawable.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace tumble {

/// Draws a mesh with a material at its GameObject's world matrix.
class MeshRenderer : public Drawable {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
        : mesh_(std::move(mesh)), material_(std::move(material)) {}

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

    /// The material as given, possibly shared with other renderers: changing it changes them
    /// all. After material() it is this renderer's own copy.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    /// Uses `material` as given (shared) as the first material; a later material() copies
    /// it again.
    void setSharedMaterial(std::shared_ptr<Material> material);
    /// Every material, in order. The mesh is drawn once with each, over itself (a see-through
    /// pattern over an opaque ground, say): one draw call each.
    std::vector<std::shared_ptr<Material>> sharedMaterials() const;
    /// Replaces the whole list, shared as given; empty draws nothing.
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    /// This renderer's own material: the first call copies the shared one (or makes a
    /// default one), so that changes affect this renderer only; later calls return the copy.
    Material& material();
    /// Whether material() has made this renderer its own copy.
    bool hasOwnMaterial() const { return ownsMaterial_; }

    bool castShadows() const { return castShadows_; }
    void setCastShadows(bool c) { castShadows_ = c; }
    bool receiveShadows() const { return receiveShadows_; }
    void setReceiveShadows(bool r) { receiveShadows_ = r; }

    /// The mesh's bounds in world space (empty without a mesh).
    Bounds worldBounds() const;

    void collectDraws(const Camera& camera, std::vector<DrawItem>& out) override;
    bool mayCastShadows() const override { return castShadows_; }

private:
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Material> material_;
    std::vector<std::shared_ptr<Material>> more_;  // the materials after the first
    bool ownsMaterial_ = false;
    bool castShadows_ = true;
    bool receiveShadows_ = true;
};

}  // namespace tumble
