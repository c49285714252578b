#pragma once
#include "engine/core/template.h"
#include "game/stagefile/stage_def.h"

namespace tumble {

/// A stage template built from its definition, named after the stage. Each clone is:
///
///   <name>            StageCtrl (added first; its template fields are set from the file)
///     _Start          start point at start.position; the character is placed under it
///       gate          gate stages: StartGateCtrl and its tap box (layer kStageTapLayer)
///         leftFlip, rightFlip      the wings under the character's feet: kinematic
///                                  Rigidbody, BoxCollider (kStageTapLayer), HingeJoint at the
///                                  outer edge, so they swing down once made dynamic
///         leftHold, rightHold      the static floor colliders that hold the character in
///         post.L, post.R           the gate posts (solid)
///       cannon        cannon stages: StartCannonCtrl and its tap box, aimed at the character
///     _Goal           at goal.position, the top of the goal platform
///       door          DoorCtrl at (doorX, 0, 1.8): frame, doorHinge/leaf, confetti.L/R (off)
///       area          the goal area: trigger BoxCollider with GoalObjCtrl
///       platform      the goal platform: BoxCollider on the object itself; look, its
///                     MeshRenderer, drawn as far forward as an apron lying under it
///     _Rails          only when the stage has rails; rail<i>: RailCtrl, LineRenderer, end0/end1
///     platforms       one child per platform, named as in the file, in file order:
///       base          PlatMovableCtrl; dodai (the sliding child, `dodaiTrn` when angled)
///                     holding body (MeshRenderer, MeshCollider), tap (BoxCollider on
///                     kMovableLayer) and arrow_vertical, arrow_horizontal, arrow_rotate
///       autoMove      PlatAutoMoveCtrl; platform (kinematic Rigidbody, BoxCollider, mesh)
///       conveyor      ConveyorCtrl, BoxCollider, mesh; arrows (the scrolling quad)
///       bouncy        BouncyObjCtrl, StagePiece, SphereCollider or BoxCollider, mesh
///       spinner       ObjectRotater, StagePiece, kinematic Rigidbody, BoxCollider; hub
///       fixed         StagePiece, BoxCollider, mesh
///
/// Layers are found (or added) by name in the world's PhysicsLayers when a clone is made;
/// kMovableLayer and kStageTapLayer collide with nothing, so rays see them and bodies do
/// not. Meshes, materials (stageMaterials) and textures are shared between clones.
TemplatePtr buildStageTemplate(const StageDef& def);

}  // namespace tumble
