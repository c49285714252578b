#pragma once
#include <vector>

#include "engine/core/template.h"
#include "game/content/animal_look.h"

namespace tumble {

/// An enemy template for `look`, named after it. Each clone is:
///
///   <look.name>   EnemyCtrl (bodyOffsetY and turningPoint from the look, attackPosOffset
///                 the mouth's reach ahead of the root), Animator (makeEnemyController)
///     model       the figure, facing +z: clone it at yaw 90 to face +x
///       body      the bones the animator turns (kAnimalBoneNames), each with its parts
///         head, head/jaw, head/mouth (mouthTrn), legFL, legFR, legBL, legBR, tail
///
/// The animal has no colliders: it touches nothing, and the sea trigger alone notices the
/// character. Meshes and materials are made once here and shared by every clone.
TemplatePtr buildAnimalTemplate(const AnimalLook& look);

/// A swimmer for SharkCtrl, built the same way (its animator: makeSharkController), placed
/// at the look's bodyOffsetY when cloned at the origin.
TemplatePtr buildSharkTemplate(const AnimalLook& look);

/// The four enemy templates by theme index (also the animal skin number): the templates of
/// animalLooks(), built on first use and shared for the whole run. This is the table the
/// stage manager's enemyList and the animal skins are filled from.
const std::vector<TemplatePtr>& animalTemplates();

}  // namespace tumble
