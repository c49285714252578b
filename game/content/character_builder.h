#pragma once
#include <string_view>

#include "engine/core/template.h"
#include "game/content/character_look.h"

namespace tumble {

class PhysicsLayers;

/// The physics layer of the standing character's tap area. It collides with nothing, so the
/// area never pushes, rides on or triggers anything; pointer rays still find it.
inline constexpr std::string_view kPlayerTapLayer = "PlayerTap";

/// Index of the kPlayerTapLayer layer, added (colliding with nothing) when missing; -1 when
/// every layer is taken.
int ensurePlayerTapLayer(PhysicsLayers& layers);

/// A character template for `look`, named after it. Each clone is:
///
///   <look.name>   PlayerObjCtrl (taps land here), Animator (makeCharacterController)
///     fukidashi   the speech balloon: a SpriteRenderer beside the head, hidden
///     model       outerRB (kinematic, no gravity): carries the facing, Front at first;
///                 a box collider around the standing figure on kPlayerTapLayer
///       pelvis    the bones, which the animator turns (see CharacterSkeleton) ...
///         body    ... each with its ragdoll body on a child: Rigidbody, CapsuleCollider
///                 (a SphereCollider for the head), the joint to the parent bone's body,
///                 and the visible parts (CharacterWardrobe)
///         chest/body, chest/head/body, chest/upperArm.L/body, ..., upperLeg.R/lowerLeg.R/body
///
/// The pelvis body is on layer "PlayerPelvis" and carries a RagdollObjCtrl; the other bodies
/// are on "Player". A fresh clone stands in animated mode: animator on, ragdoll bodies
/// kinematic, ragdoll colliders off, tap box on. Meshes and materials are made once here
/// and shared by every clone. Needs a PhysicsWorld service on the world it is cloned into.
TemplatePtr buildCharacterTemplate(const CharacterLook& look);

}  // namespace tumble
