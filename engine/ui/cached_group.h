#pragma once
#include "engine/core/component.h"

namespace tumble::ui {

/// Marks a subtree whose picture seldom changes (a card of buttons). The painter draws the
/// subtree into a picture of its own when what it draws has changed since the last frame
/// (geometry, colours, textures, a render texture drawn again) and otherwise shows that
/// picture as one quad: a still card costs one blended rectangle a frame, not every graphic
/// in it. What the screen shows is the same; layout, hits and widgets are untouched. A
/// cached group inside another adds nothing of its own.
class CachedGroup : public Component {};

}  // namespace tumble::ui
