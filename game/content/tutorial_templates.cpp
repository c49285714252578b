#include "game/content/tutorial_templates.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/render/color.h"
#include "engine/render/picture_shapes.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "game/mechanics/tap_hint_ctrl.h"
#include "game/mechanics/tutorial_move_to.h"

namespace tumble {

namespace {

constexpr int kFingerW = 96, kFingerH = 128;
// The finger as drawn in the stage, world units.
constexpr vec2 kFingerSize{0.45f, 0.6f};
constexpr float kOutline = 5;  // pixels
constexpr Color kInk = Color::hex(0x2b2d42);
constexpr Color kSkin = Color::hex(0xffffff);
constexpr Color kCuff = Color::hex(0x4d96ff);
constexpr vec3 kGhostSize{2.0f, 0.3f, 1.0f};  // the tutorial stage's base
// The bases' warm orange, see-through: white vanished against the pale wallpapers.
constexpr Color kGhostColor = Color::hex(0xff8c5a, 0.5f);

using picture::capsule;
using picture::roundedRect;

/// One point of the hand (x right, y down, pixels).
Color fingerSample(vec2 p) {
    const float finger = capsule(p, {46, 17}, {46, 66}, 12);
    const float fist = roundedRect(p, {26, 58}, {78, 110}, 15);
    const float thumb = capsule(p, {30, 84}, {18, 66}, 9);
    const float cuff = roundedRect(p, {28, 104}, {76, 124}, 4);
    const float hand = std::min({finger, fist, thumb});
    if (std::min(hand, cuff) > 0) return Color(0, 0, 0, 0);
    if (cuff <= 0 && (hand > 0 || p.y > 106)) return cuff > -kOutline + 1 ? kInk : kCuff;
    if (hand > -kOutline) return kInk;
    // The curled fingers' folds on the back of the fist.
    for (float y : {74.0f, 89.0f})
        if (capsule(p, {56, y}, {74, y}, 1.6f) < 0) return kInk;
    // The index finger's sides where it runs into the fist.
    if (p.y > 58 && p.y < 70 && std::abs(std::abs(p.x - 46) - 12) < 1.8f) return kInk;
    return kSkin;
}

/// A pointing finger whose fingertip sits at its object's origin, the hand hanging below.
GameObject& addFinger(GameObject& parent, const std::shared_ptr<Texture>& texture) {
    GameObject& finger = parent.addChild("finger");
    GameObject& picture = finger.addChild("sprite");
    picture.transform().setLocalPosition(vec3(0.02f, -kFingerSize.y * 0.5f + 0.04f, 0));
    SpriteRenderer& sprite = picture.addComponent<SpriteRenderer>(texture);
    sprite.setSize(kFingerSize);
    return finger;
}

}  // namespace

std::shared_ptr<Texture> makeFingerTexture() {
    return Texture::painted(kFingerW, kFingerH, [] { return picture::supersample(kFingerW, kFingerH, fingerSample); });
}

TemplatePtr buildDragGuideTemplate() {
    auto ghostMesh = makeRoundedBox(kGhostSize, 0.08f);
    auto ghostMat = std::make_shared<Material>(kGhostColor, "tutorial_ghost");
    ghostMat->setTransparent(true);
    auto fingerTex = makeFingerTexture();
    return makeTemplate("tutorial_drag", [ghostMesh, ghostMat, fingerTex](GameObject& root) {
        GameObject& ghost = root.addChild("dodai");
        MeshRenderer& look = ghost.addComponent<MeshRenderer>(ghostMesh, ghostMat);
        look.setCastShadows(false);
        look.setReceiveShadows(false);
        // The fingertip touches the ghost's underside, a little in front of it.
        GameObject& finger = addFinger(ghost, fingerTex);
        finger.transform().setLocalPosition(vec3(0.1f, -kGhostSize.y * 0.5f, -kGhostSize.z * 0.5f - 0.1f));
        auto& guide = root.addComponent<TutorialMoveTo>();
        guide.dodai = ghost.ref();
        guide.finger = finger.ref();
    });
}

TemplatePtr buildTapHintTemplate() {
    auto fingerTex = makeFingerTexture();
    return makeTemplate("tutorial_tap", [fingerTex](GameObject& root) {
        GameObject& finger = addFinger(root, fingerTex);
        auto& hint = root.addComponent<TapHintCtrl>();
        hint.finger = finger.ref();
    });
}

}  // namespace tumble
