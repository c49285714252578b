#pragma once

namespace tumble {

class GameObject;
class Template;
class World;

/// Clones `tpl` under `parent` as a model that is only looked at (a preview, a portrait, a
/// presented skin): it is built under an inactive holder and its bodies, colliders and
/// joints are switched off before it first wakes, so it never joins the physics world (the
/// stages' physics stays what it is without it) and a tap on it starts nothing. Placed at
/// the parent's origin, unrotated. Without `shadows` it neither casts nor receives any: a
/// model filmed far from the room (a portrait, the panels' showroom) would otherwise stretch
/// the shadow map over the distance between them.
GameObject& instantiateForShow(World& world, const Template& tpl, GameObject& parent, bool shadows = true);

/// An animal model that is only looked at: its enemy controller is off, so it neither walks
/// nor attacks, and with `animate` false its animator is off too (a still portrait).
void showAnimalStill(GameObject& animal, bool animate);

/// Plays the animal's bite once, as a presented new skin does.
void playAnimalPresentation(GameObject& animal);

}  // namespace tumble
