#pragma once
// The pieces buildSkinScreen puts together (see skin_screen_content.h).
#include <memory>

#include "game/content/skin_screen_content.h"

namespace tumble {

class RenderTexture;

/// The preview set in front of the play camera: "Skin" (inactive) with the pedestal
/// "SkinEditStage" and the preview's container.
void buildSkinPreviewSet(World& world, SkinManager& skins);
/// One portrait rig and render texture per skin, under "SkinPortraits".
void buildPortraitRigs(World& world, SkinManager& skins, const SkinCatalogue& catalogue);
/// The stands of the presented skin and their camera; returns the texture it draws into.
std::shared_ptr<RenderTexture> buildShowroom(World& world, SkinManager& skins);

}  // namespace tumble
