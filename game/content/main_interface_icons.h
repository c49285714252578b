#pragma once
#include "engine/ui/sprite.h"

namespace tumble {

// Icons of the main interface, drawn in code: white shapes with soft edges on a clear
// background, for an Image whose colour tints them. Each is painted once per process, on
// the first call, and its texture shared by every call after: never change its pixels.

/// A circular arrow (restart): an open ring turning clockwise with its head at the top.
ui::Sprite restartIconSprite();
/// A cog wheel with eight teeth (the settings).
ui::Sprite gearIconSprite();
/// A T-shirt (the skin screen).
ui::Sprite shirtIconSprite();
/// A plump five-pointed star in gold with a lighter face (the clear panel's centrepiece),
/// in its own colours.
ui::Sprite starSprite();
/// A gold coin with a rim and a star, in its own colours (tint white to keep them).
ui::Sprite coinSprite();
/// A padlock (a locked skin).
ui::Sprite lockIconSprite();
/// A play triangle in a rounded screen (a rewarded ad).
ui::Sprite adIconSprite();
/// An arrow pointing left (back).
ui::Sprite backIconSprite();

}  // namespace tumble
