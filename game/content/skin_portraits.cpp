// The 3D side of the skin screen: the preview set, the portrait rigs and the showroom.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/render_texture.h"
#include "engine/render/static_batch.h"
#include "game/content/diorama.h"
#include "game/content/skin_screen_parts.h"
#include "game/skins/showroom_ctrl.h"
#include "game/skins/skin_display_ctrl.h"
#include "game/skins/skin_manager.h"
#include "game/skins/skin_models.h"

namespace tumble {

namespace {

// The preview stands this far in front of the play camera (just past its near plane, 60),
// this high and this much enlarged, so that it fills the band between the top bar and the
// tabs on a 9:16 screen.
constexpr float kPreviewDistance = 62, kPreviewHeight = 2.95f, kPreviewScale = 2;
// Portraits: far below the room, out of every other camera's sight.
constexpr vec3 kCharacterRigs{0, -500, 0}, kAnimalRigs{0, -520, 0}, kShowroom{0, -540, 0};
constexpr float kRigSpacing = 4;
constexpr int kPortraitSize = 192;
constexpr int kShowroomSize = 384;
constexpr Color kCharacterBackdrop = Color::hex(0xece7ff), kAnimalBackdrop = Color::hex(0xdcf1ff);
constexpr Color kShowroomBackdrop = Color::hex(0xfff4d6);

constexpr float kAnimalYaw = 140;

/// Moves `cam` (looking along +z) back until the model's box fills most of its square view.
void frame(Camera& cam, GameObject& model) {
    Bounds box;
    for (MeshRenderer* r : model.getComponentsInChildren<MeshRenderer>(true)) box.encapsulate(r->worldBounds());
    if (box.empty()) return;
    const vec3 c = box.center(), size = box.size();
    const float half = 0.58f * std::max(size.x, size.y);
    const float distance = half / std::tan(glm::radians(cam.fieldOfView() / 2)) + size.z / 2;
    cam.transform().setPosition({c.x, c.y, c.z - distance});
}

/// The rig's still model drawn for its picture with a few merged meshes.
Ref<StaticBatch> batchFor(GameObject& rig) {
    return rig.addChild("batch").addComponent<StaticBatch>().refAs<StaticBatch>();
}

/// A camera at `at` (local to `parent`) looking along +z, drawing into `target`.
Camera& lens(GameObject& parent, vec3 at, float fov, Color backdrop, std::shared_ptr<RenderTexture> target) {
    GameObject& o = parent.addChild("skinCam");
    o.transform().setLocalPosition(at);
    Camera& cam = o.addComponent<Camera>();
    cam.setFieldOfView(fov);
    cam.setClipPlanes(0.1f, 20);
    cam.setBackgroundColor(backdrop);
    cam.setTargetTexture(std::move(target));
    cam.setDepth(-10);
    return cam;
}

}  // namespace

void buildSkinPreviewSet(World& world, SkinManager& skins) {
    GameObject& skin = world.createObject("Skin");
    skin.transform().setPosition({0, kPreviewHeight, -kPlayCameraDistance + kPreviewDistance});
    skin.transform().setLocalScale(vec3(kPreviewScale));
    GameObject& set = skin.addChild("SkinEditStage");
    auto pedestal = std::make_shared<Material>(Color::hex(0xfff8ec), "Pedestal");
    auto rim = std::make_shared<Material>(Color::hex(0xb9aef5), "PedestalRim");
    GameObject& top = set.addChild("Pedestal");
    top.transform().setLocalPosition({0, -0.03f, 0});
    top.addComponent<MeshRenderer>(makeCylinder(0.42f, 0.06f, 40), pedestal);
    GameObject& base = set.addChild("PedestalRim");
    base.transform().setLocalPosition({0, -0.09f, 0});
    base.addComponent<MeshRenderer>(makeCylinder(0.46f, 0.07f, 40), rim);
    GameObject& preview = skin.addChild("CrntSkin");
    skin.setActive(false);
    skins.Skin = skin.ref();
    skins.SkinEditStage = set.ref();
    skins.crntSkinContainer = preview.ref();
}

void buildPortraitRigs(World& world, SkinManager& skins, const SkinCatalogue& catalogue) {
    GameObject& characters = world.createObject("SkinPortraits");
    characters.transform().setPosition(kCharacterRigs);
    for (size_t k = 0; k < catalogue.characters.size(); ++k) {
        auto texture = std::make_shared<RenderTexture>(kPortraitSize, kPortraitSize, 1);
        GameObject& rig = characters.addChild("rig" + std::to_string(k));
        rig.transform().setLocalPosition({kRigSpacing * static_cast<float>(k), 0, 0});
        SkinDisplayCtrl& d = rig.addComponent<SkinDisplayCtrl>();
        d.turn = static_cast<int>(k);  // one portrait a frame, not all in one long frame
        GameObject& pos = rig.addChild("skinPos");
        d.skinPos = pos.ref();
        d.batch = batchFor(rig);
        // Head and shoulders with room for a hat: the parts that tell one skin from another.
        Camera& cam = lens(rig, {0, 0.8f, -1.7f}, 24, kCharacterBackdrop, texture);
        cam.setEnabled(false);  // the rig switches it on for its one picture
        d.skinCam = cam.refAs<Camera>();
        instantiateForShow(world, *catalogue.characters[k], pos, false);
        skins.renderTextures.push_back(texture);
    }
    skins.displayContainer = characters.ref();

    GameObject& animals = world.createObject("AnimalPortraits");
    animals.transform().setPosition(kAnimalRigs);
    for (size_t k = 0; k < catalogue.animals.size(); ++k) {
        auto texture = std::make_shared<RenderTexture>(kPortraitSize, kPortraitSize, 1);
        GameObject& rig = animals.addChild("rig" + std::to_string(k));
        rig.transform().setLocalPosition({kRigSpacing * 2 * static_cast<float>(k), 0, 0});
        SkinDisplayCtrl& d = rig.addComponent<SkinDisplayCtrl>();
        d.turn = static_cast<int>(catalogue.characters.size() + k);  // after the characters'
        GameObject& pos = rig.addChild("skinPos");
        d.skinPos = pos.ref();
        d.batch = batchFor(rig);
        // Turned three-quarters towards the camera, which then frames whatever size it is.
        pos.transform().setLocalRotation(eulerDegrees(0, kAnimalYaw, 0));
        GameObject& model = instantiateForShow(world, *catalogue.animals[k], pos, false);
        showAnimalStill(model, false);
        Camera& cam = lens(rig, {0, 0.5f, -5.0f}, 24, kAnimalBackdrop, texture);
        frame(cam, model);
        cam.setEnabled(false);
        d.skinCam = cam.refAs<Camera>();
        skins.animalRenderTextures.push_back(texture);
    }
    skins.animalDisplayContainer = animals.ref();
}

std::shared_ptr<RenderTexture> buildShowroom(World& world, SkinManager& skins) {
    auto texture = std::make_shared<RenderTexture>(kShowroomSize, kShowroomSize, 2);
    GameObject& room = world.createObject("Showroom");
    room.transform().setPosition(kShowroom);
    GameObject& character = room.addChild("NewSkin");
    // The animals are larger than the characters: further off, turned as on their buttons.
    GameObject& animal = room.addChild("NewAnimalSkin");
    animal.transform().setLocalPosition({0, 0, 1.8f});
    animal.transform().setLocalRotation(eulerDegrees(0, kAnimalYaw, 0));
    ShowroomCtrl& ctrl = room.addComponent<ShowroomCtrl>();
    Camera& cam = lens(room, {0, 0.55f, -3.2f}, 26, kShowroomBackdrop, texture);
    cam.setEnabled(false);
    ctrl.cam = cam.refAs<Camera>();
    ctrl.stands = {character.ref(), animal.ref()};
    skins.newSkinContainer = character.ref();
    skins.newAnimalSkinContainer = animal.ref();
    return texture;
}

}  // namespace tumble
