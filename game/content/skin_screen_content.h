#pragma once
#include <vector>

#include "engine/core/template.h"

namespace tumble {

class SkinManager;
class World;

/// What the skin screen shows.
struct SkinCatalogue {
    std::vector<TemplatePtr> characters;  ///< one per character skin, skin 0 first
    std::vector<TemplatePtr> animals;     ///< one per animal skin (may be empty)
};

/// Builds the skin screen and everything it presents, and sets every reference of `skins`
/// to it (before the manager wakes):
///   Skin               the 3D preview of the current character (crntSkinContainer) on a
///                      pedestal (SkinEditStage), in front of the play camera; inactive
///   SkinPortraits      far below the room: one rig per skin whose camera draws its model
///                      into the skin's render texture at the fifth frame (SkinDisplayCtrl)
///   Showroom           the stands of the presented new skin and the camera that draws it
///                      for the panels while one stands there (ShowroomCtrl)
///   SkinCanvas         the skin screen's panel (SkinPanelCtrl): back, coins, the two tabs,
///                      the pages of twelve character buttons with their dots, the coin
///                      draw and the free draw; the animal buttons with their ad progress
///   PopupCanvas        over everything: the offer, the two new-skin panels, the unlock
///                      panel and the notice line
/// The buttons and rigs are made once here and then behave as stored scene data.
void buildSkinScreen(World& world, SkinManager& skins, const SkinCatalogue& catalogue);

}  // namespace tumble
