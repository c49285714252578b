/*
 * Fills a world with the demo scene, adds an off-stage character portrait and an enlarged swimming
 * shark, then lays a canvas of sample captions, buttons, a coin panel, a slider and tabs over it.
 * Three small helpers create the rounded images, centred labels and captioned buttons, and return
 * references to components that stay owned by their objects. The portrait links the two halves: a
 * second camera draws into a texture which a raw image on the canvas shows, so the texture has to
 * exist before the interface is built. The widgets get fixed sample values and no click handlers
 * here.
 */
#include "game/content/gallery_scene.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/demo_scene.h"
#include "engine/render/render_texture.h"
#include "engine/sched/scheduler.h"
#include "engine/ui/raw_image.h"
#include "game/content/animal_builder.h"
#include "game/content/character_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/circle_outline.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace tumble {

namespace {

// The sprite is sliced, so the corners keep their radius whatever the size. A radius of half a
// square's side gives a disc, as with the coin (130 wide, radius 65) and the badge (64 wide,
// radius 32).
ui::Image& roundedImage(GameObject& parent, const char* name, vec2 anchor, vec2 size, vec2 pos, Color color,
                        int radius = 36) {
    GameObject& o = ui::addUiChild(parent, name);
    ui::rectOf(o).place(anchor, size, pos);
    ui::Image& img = o.addComponent<ui::Image>(ui::roundedRectSprite(radius), ui::Image::Type::Sliced);
    img.setColor(color);
    return img;
}

// The text stretches over its whole parent, so centring it in its own rectangle centres it on the
// parent.
ui::Text& label(GameObject& parent, const char* name, const char* text, float size, Color color) {
    GameObject& o = ui::addUiChild(parent, name);
    ui::rectOf(o).stretch();
    ui::Text& t = o.addComponent<ui::Text>(text);
    t.setFontSize(size);
    t.setColor(color);
    t.setAlignment(ui::TextAnchor::MiddleCenter);
    return t;
}

// The face and the Button component share one object, with the caption as a child. A caller can
// therefore hang more on the button through the returned reference, as the badge does.
ui::Button& button(GameObject& parent, const char* name, const char* caption, vec2 anchor, vec2 pos, Color color) {
    ui::Image& img = roundedImage(parent, name, anchor, {300, 130}, pos, color);
    ui::Text& t = label(img.gameObject(), "Label", caption, 56, Color(1, 1, 1));
    t.setOutline(Color::hex(0x2b2b52, 0.85f), 4);
    return img.gameObject().addComponent<ui::Button>();
}

}  // namespace

void buildGalleryScene(World& world) {
    buildDemoScene(world);

    // A portrait: the character far off to the side, seen by its own camera into a texture
    // that the interface shows, the way the skin screen's buttons show theirs.
    static const TemplatePtr character = buildCharacterTemplate(defaultCharacterLook());
    GameObject& rig = world.createObject("PortraitRig");
    rig.transform().setPosition({100, 0, 0});
    // The template is a function-local static: it is built on the first call, and later calls only
    // clone it.
    world.instantiate(*character, &rig, {100, 0, 0});
    GameObject& camObj = rig.addChild("PortraitCamera");
    // The camera has the character's x and stands 2.2 in front of it. A 22 degree view shows about
    // 2 * 2.2 * tan(11°) = 0.86 units there, so the picture holds only part of the figure around y
    // 0.68.
    camObj.transform().setPosition({100, 0.68f, -2.2f});
    Camera& portraitCam = camObj.addComponent<Camera>();
    portraitCam.setFieldOfView(22);
    portraitCam.setBackgroundColor(Color::hex(0xffe6a8));
    auto portrait = std::make_shared<RenderTexture>(256, 256);
    portraitCam.setTargetTexture(portrait);
    // As the skin screen does: draw the portrait for a few frames, then keep the picture.
    Ref<Camera> camRef = portraitCam.refAs<Camera>();
    // The callback runs after this function has returned, so it holds a Ref and not a reference;
    // get() gives null if the camera has gone by then.
    world.scheduler().afterFrames(5, [camRef] {
        if (Camera* c = camRef.get()) c->setEnabled(false);
    });

    // The shark, three times life size so that it reads at the gallery's scale, swimming to
    // and fro on its own under the yellow platform (its figure hangs 4.2 below its root).
    static const TemplatePtr shark = buildSharkTemplate(sharkLook());
    GameObject& swimmer = world.instantiate(*shark, nullptr, {2, 11.1f, -4}, eulerDegrees(0, 90, 0));
    swimmer.transform().setLocalScale(vec3(3));

    ui::Canvas& canvas = ui::createCanvas(world, "Canvas");
    GameObject& root = canvas.gameObject();
    const Color white(1, 1, 1), ink = Color::hex(0x2b2b52);

    // Caption styles across the top: outline, shadow, circular outline.
    GameObject& caption = ui::addUiChild(root, "StageCaption");
    ui::rectOf(caption).place({0.5f, 1}, {900, 140}, {0, -90});
    ui::Text& stage = caption.addComponent<ui::Text>("STAGE 1");
    stage.setFontSize(110);
    stage.setColor(white);
    stage.setAlignment(ui::TextAnchor::MiddleCenter);
    stage.setOutline(ink, 8);
    stage.setShadow(Color(0, 0, 0, 0.35f), {0, -10});

    GameObject& banner = ui::addUiChild(root, "Excellent");
    ui::rectOf(banner).place({0.5f, 1}, {1000, 170}, {0, -250});
    ui::Text& excellent = banner.addComponent<ui::Text>("excellent");
    excellent.setFontSize(150);
    excellent.setColor(Color::hex(0xffd23f));
    excellent.setAlignment(ui::TextAnchor::MiddleCenter);
    ui::CircleOutline& ring = banner.addComponent<ui::CircleOutline>();
    ring.m_EffectColor = Color::hex(0xe8542f);
    ring.m_EffectDistance = 7;
    ring.m_nEffectNumber = 12;

    // A rounded panel with a coin counter, the way the clear panel shows it.
    ui::Image& panel = roundedImage(root, "Panel", {0.5f, 0}, {760, 260}, {0, 540}, Color(1, 1, 1, 0.92f), 60);
    ui::Image& coin = roundedImage(panel.gameObject(), "CoinIcon", {0, 0.5f}, {130, 130}, {120, 0},
                                   Color::hex(0xffc93c), 65);
    (void)coin;
    GameObject& count = ui::addUiChild(panel.gameObject(), "CoinText");
    ui::rectOf(count).place({0.5f, 0.5f}, {460, 160}, {70, 0});
    ui::Text& coins = count.addComponent<ui::Text>("1,250");
    coins.setFontSize(120);
    coins.setColor(Color::hex(0xf2a51a));
    coins.setAlignment(ui::TextAnchor::MiddleLeft);
    coins.setOutline(white, 6);

    // Buttons in their states, with a badge.
    button(root, "Restart", "Retry", {0, 0}, {50, 330}, Color::hex(0x4fb3ff));
    ui::Button& skins = button(root, "Skins", "Skins", {1, 0}, {-50, 330}, Color::hex(0xff7aa8));
    ui::Image& badge = roundedImage(skins.gameObject(), "Badge", {1, 1}, {64, 64}, {-10, -10}, Color::hex(0xff3b30), 32);
    label(badge.gameObject(), "Mark", "!", 48, white);
    ui::Button& off = button(root, "Continue", "Next", {0.5f, 0}, {0, 330}, Color::hex(0x6ccf6b));
    off.setInteractable(false);

    ui::Image& frame = roundedImage(root, "PortraitFrame", {1, 1}, {230, 230}, {-30, -600}, white, 40);
    GameObject& pic = ui::addUiChild(frame.gameObject(), "Portrait");
    // A 14 unit inset on each side leaves 230 - 28 = 202 units square, which matches the square
    // texture, so the portrait is not distorted and the white frame shows around it.
    ui::rectOf(pic).stretch({14, 14}, {-14, -14});
    pic.addComponent<ui::RawImage>(portrait);

    // A progress bar (slider) and two tab toggles.
    ui::Image& track = roundedImage(root, "Progress", {0.5f, 0}, {760, 60}, {0, 170}, Color::hex(0xdedbef), 30);
    GameObject& fillObj = ui::addUiChild(track.gameObject(), "Fill");
    ui::rectOf(fillObj).stretch();
    fillObj.addComponent<ui::Image>(ui::roundedRectSprite(30), ui::Image::Type::Sliced).setColor(Color::hex(0x8c6cff));
    ui::Slider& slider = track.gameObject().addComponent<ui::Slider>();
    slider.setFillRect(&ui::rectOf(fillObj));
    // The range is set before the value, so that 7 is taken on the scale 0 to 10: seven tenths of
    // the track.
    slider.setRange(0, 10);
    slider.setWholeNumbers(true);
    slider.setValue(7);

    // One group on the canvas root joins both tabs, which start with the first on and the second
    // off.
    ui::ToggleGroup& tabs = root.addComponent<ui::ToggleGroup>();
    const char* names[] = {"Characters", "Animals"};
    for (int i = 0; i < 2; ++i) {
        // The tabs are 420 wide with centres 440 apart, which leaves a gap of 20 between them.
        ui::Image& tab = roundedImage(root, names[i], {0.5f, 1}, {420, 110}, {i == 0 ? -220.0f : 220.0f, -470},
                                      Color::hex(0xb9b3d6), 40);
        GameObject& on = ui::addUiChild(tab.gameObject(), "On");
        ui::rectOf(on).stretch();
        ui::Image& onImage = on.addComponent<ui::Image>(ui::roundedRectSprite(40), ui::Image::Type::Sliced);
        onImage.setColor(Color::hex(0xffb341));
        // The label is added after the "On" image so that it is drawn over the highlight and stays
        // readable in both states.
        label(tab.gameObject(), "Label", names[i], 50, white).setOutline(ink, 3);
        ui::Toggle& t = tab.gameObject().addComponent<ui::Toggle>();
        t.setGraphic(&onImage);
        t.setGroup(&tabs);
        t.setIsOn(i == 0, false);
    }
}

}  // namespace tumble
