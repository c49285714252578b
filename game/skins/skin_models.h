#pragma once

namespace tumble {

class GameObject;
class PlayerObjCtrl;

/// A character clone that is only looked at (a preview, a portrait, a presented skin):
/// its outer body stays put and a tap on it starts nothing.
void standStill(PlayerObjCtrl& character);

/// An animal clone that is only looked at: its enemy controller is off, so it neither walks
/// nor attacks, and with `animate` false its animator is off too (a still portrait).
void showAnimalStill(GameObject& animal, bool animate);

/// Plays the animal's bite once, as a presented new skin does.
void playAnimalPresentation(GameObject& animal);

}  // namespace tumble
