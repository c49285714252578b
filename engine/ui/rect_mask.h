#pragma once
#include "engine/core/component.h"

namespace tumble::ui {

/// Clips the drawing of its object's subtree to the object's rect on screen (the bounds of
/// its corners: rotation is not followed), and hits outside that rect miss everything in
/// the subtree. A scroll view's viewport has one so that the pages beside it stay hidden.
class RectMask : public Component {};

}  // namespace tumble::ui
