#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tumble {

/// A set of physics layers, bit i for layer i.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

/// The named physics layers (at most 32) and which pairs of them collide. A GameObject's
/// layer is GameObject::layer(), an index into this table. "Default" (0), "Player" (1) and
/// "PlayerPelvis" (2) always exist; every pair collides until told otherwise. The matrix is
/// symmetric: setting (a, b) sets (b, a).
class PhysicsLayers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kPlayer = 1;
    static constexpr int kPlayerPelvis = 2;

    PhysicsLayers();

    /// Index of the layer with this name, adding it at the first free index when new.
    /// Returns -1 when all 32 are taken.
    int add(std::string_view name);
    /// Index of a named layer, or -1.
    int indexOf(std::string_view name) const;
    /// Name of a layer; empty for an unused index.
    std::string_view name(int layer) const;

    /// Mask of the named layers. Every name must exist (add it first): an unknown name is a
    /// programming error.
    LayerMask layerMask(std::initializer_list<std::string_view> names) const;
    static LayerMask bit(int layer) { return layer >= 0 && layer < kCount ? LayerMask(1) << layer : 0; }

    void setCollides(int a, int b, bool collide);
    bool collides(int a, int b) const;
    /// The layers that `layer` collides with.
    LayerMask collisionMask(int layer) const;

    /// Bumped by every matrix change, so the simulation knows to refresh its filters.
    std::uint64_t version() const { return version_; }

private:
    std::array<std::string, kCount> names_;
    std::array<LayerMask, kCount> matrix_;
    std::uint64_t version_ = 0;
};

}  // namespace tumble
