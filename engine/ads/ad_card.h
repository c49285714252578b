#pragma once
#include <functional>

#include "engine/ads/ad_types.h"

namespace tumble {
class GameObject;
}

namespace tumble::ads {

/// Fills `parent`'s rect with a creative: its picture when it has one, else a card drawn
/// from its colours and words (headline, body, a call-to-action pill), always with the
/// yellow "Ad" mark in the top-left corner so that no one takes it for part of the game.
/// `fontScale` sizes the words (canvas units per dp). A press on the card calls `onClick`.
void buildAdCard(GameObject& parent, const Creative& creative, float fontScale, bool compact,
                 std::function<void()> onClick);

}  // namespace tumble::ads
