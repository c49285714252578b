#pragma once
#include <memory>

namespace tumble {

class Material;

/// The materials every stage shares, made once for the whole run. A visual theme recolours
/// the shared ones (the bases through `dodai` and `fixedBase`), which recolours every stage built after and
/// every renderer alive. Renderers that fade or scroll their own look (a platform sinking
/// away, a conveyor's arrows) take a per-renderer copy with MeshRenderer::material().
struct StageMaterials {
    std::shared_ptr<Material> dodai;         ///< player-movable bases (themed)
    std::shared_ptr<Material> fixedBase;     ///< bases that do not move (themed, calmer than dodai)
    std::shared_ptr<Material> fixed;         ///< fixed platforms and walls
    std::shared_ptr<Material> autoMove;      ///< self-moving platforms
    std::shared_ptr<Material> goalPlatform;  ///< the platform under the goal area
    std::shared_ptr<Material> doorFrame;     ///< posts and lintel round the goal door
    std::shared_ptr<Material> doorLeaf;      ///< the door that swings open
    std::shared_ptr<Material> doorKnob;
    std::shared_ptr<Material> gate;          ///< start gate posts and wings
    std::shared_ptr<Material> cannon;        ///< start cannon barrel and base
    std::shared_ptr<Material> cannonTrim;    ///< rings and wheels of the cannon
    std::shared_ptr<Material> conveyor;      ///< conveyor belt body
    std::shared_ptr<Material> conveyorArrows;  ///< chevrons on the belt (textured, unlit)
    std::shared_ptr<Material> bouncy;        ///< bouncy pads and balls
    std::shared_ptr<Material> spinner;       ///< spinning props
    std::shared_ptr<Material> railEnd;       ///< the knobs at both ends of a rail
};

/// The shared stage materials, created on first use.
const StageMaterials& stageMaterials();

}  // namespace tumble
