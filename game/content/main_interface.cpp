#include "game/content/main_interface.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/cached_group.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/circle_outline.h"
#include "engine/ui/image.h"
#include "engine/ui/paint_ahead.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/slider.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/scene_cover.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/content/main_interface_icons.h"
#include "game/content/ui_kit.h"
#include "game/skins/next_unlock_pnl_ctrl.h"

namespace tumble {

namespace {

using namespace kit;

/// The cog sits in the bottom corner, over the sea and just above the banner's 150 units: up
/// by the restart button it would cover the start gate of stages that begin high. It is
/// drawn first, so that the clear panel's card, which reaches down there, covers it.
void buildSettingsButton(GameObject& canvas, MainInterface& out) {
    GameObject& area = ui::addUiChild(canvas, "SettingsArea");
    ui::rectOf(area).stretch();
    area.addComponent<ui::SafeArea>();
    Pressable settings = pressable(area, "SettingsBtn", {0, 0}, {150, 150}, {48, 175}, 75, kWhite,
                                   Color::hex(0xc4bfe6));
    icon(settings.face, gearIconSprite(), Color::hex(0x5b57c9), 30);
    out.settingsBtn = settings.button.refAs<ui::Button>();
}

void buildTopBar(GameObject& canvas, bool debug, MainInterface& out) {
    GameObject& area = safeArea(canvas);
    GameObject& bar = ui::addUiChild(area, "TopBar");
    ui::RectTransform& rt = ui::rectOf(bar);
    rt.setAnchors({0, 1}, {1, 1});
    rt.setPivot({0.5f, 1});
    rt.setSizeDelta({0, 380});
    rt.setAnchoredPosition({0, 0});

    Pressable restart = pressable(bar, "RestartBtn", {0, 1}, {150, 150}, {48, -44}, 75, kWhite, Color::hex(0xc4bfe6));
    icon(restart.face, restartIconSprite(), Color::hex(0x5b57c9), 26);
    out.restartBtn = restart.button.refAs<ui::Button>();

    Pressable skin = pressable(bar, "SkinBtn", {1, 1}, {150, 150}, {-48, -44}, 75, kWhite, Color::hex(0xc4bfe6));
    icon(skin.face, shirtIconSprite(), Color::hex(0xff6f91), 24);
    out.skinBtn = skin.button.refAs<ui::Button>();
    // The badge hangs over the button's top-right corner: a red dot with "!".
    ui::Image& badge = image(skin.button.gameObject(), "Badge", ui::circleSprite(32), Color::hex(0xff3b30));
    badge.setRaycastTarget(false);
    ui::rectOf(badge.gameObject()).place({1, 1}, {64, 64}, {14, 14});
    label(badge.gameObject(), "Mark", "!", 50, kWhite);
    out.skinBtnBadge = badge.gameObject().ref();

    GameObject& caption = ui::addUiChild(bar, "StageNum");
    ui::rectOf(caption).place({0.5f, 1}, {660, 160}, {0, -40});
    ui::Text& stage = caption.addComponent<ui::Text>("STAGE 1");
    stage.setFontSize(112);
    stage.setColor(kWhite);
    stage.setAlignment(ui::TextAnchor::MiddleCenter);
    stage.setWrap(false);
    stage.setOutline(kInk, 9);
    stage.setShadow(Color(0.12f, 0.1f, 0.3f, 0.3f), {0, -9});
    // Outlined and shadowed, in every frame of play, and changed only by a new stage: drawn
    // into a picture when it changes, one quad a frame otherwise.
    caption.addComponent<ui::CachedGroup>();
    out.stageNumText = stage.refAs<ui::Text>();

    // Debug navigation under the caption: back ten, back one, on one, on ten.
    GameObject& row = ui::addUiChild(bar, "DebugBar");
    const float w = 150, gap = 24;
    ui::rectOf(row).place({0.5f, 1}, {4 * w + 3 * gap, 90}, {0, -200});
    const char* names[] = {"DebPrev10Btn", "DebPrevBtn", "DebNextBtn", "DebNext10Btn"};
    const char* captions[] = {"<<", "<", ">", ">>"};
    Ref<ui::Button>* refs[] = {&out.debPrev10Btn, &out.debPrevBtn, &out.debNextBtn, &out.debNext10Btn};
    for (int i = 0; i < 4; ++i) {
        Pressable b = pressable(row, names[i], {0, 0.5f}, {w, 84}, {i * (w + gap), 0}, 30, Color::hex(0x8a7dff, 0.92f),
                                Color::hex(0x5a4fc2, 0.92f), 7);
        label(b.face, "Label", captions[i], 58, kWhite).setOutline(Color::hex(0x4a3fb0), 3);
        b.button.gameObject().setActive(debug);
        *refs[i] = b.button.refAs<ui::Button>();
    }
}

void buildExcellentPanel(GameObject& canvas, MainInterface& out) {
    GameObject& panel = ui::addUiChild(canvas, "ExcellentPanel");
    ui::rectOf(panel).place({0.5f, 0.5f}, {1060, 260}, {0, 430});
    ui::Text& text = label(panel, "Text", "EXCELLENT!", 150, Color::hex(0xffe14d));
    text.setOutline(kWhite, 6);
    text.setShadow(Color(0.35f, 0.08f, 0.05f, 0.35f), {0, -12});
    text.setRaycastTarget(false);
    // A round red ring around the white outline, the way a sticker reads.
    ui::CircleOutline& ring = text.gameObject().addComponent<ui::CircleOutline>();
    ring.m_EffectColor = Color::hex(0xf0553a);
    ring.m_EffectDistance = 13;
    ring.m_nEffectNumber = 20;
    // Twenty-odd copies of a screen-wide caption: drawn once into a picture, then shown as
    // one quad for as long as it stands still.
    panel.addComponent<ui::CachedGroup>();
    panel.setActive(false);
    out.excellentPanel = panel.ref();
}

/// The next skin's progress, a strip above the continue button: its portrait, then the
/// stage just cleared, the bar and the stage that offers the skin.
void buildNextUnlockPanel(GameObject& card, MainInterface& out) {
    GameObject& strip = ui::addUiChild(card, "NextUnlockPnl");
    ui::rectOf(strip).place({0.5f, 0}, {860, 150}, {0, 240});
    ui::rectOf(rounded(strip, "Back", 44, Color::hex(0xf1edff)).gameObject()).stretch();
    NextUnlockPnlCtrl& ctrl = strip.addComponent<NextUnlockPnlCtrl>();
    ui::Image& frame = rounded(strip, "Frame", 30, Color::hex(0xc4bfe6));
    ui::rectOf(frame.gameObject()).place({0, 0.5f}, {134, 134}, {8, 0});
    GameObject& pic = ui::addUiChild(frame.gameObject(), "Portrait");
    ui::rectOf(pic).stretch({6, 6}, {-6, -6});
    ui::RawImage& raw = pic.addComponent<ui::RawImage>();
    raw.setRaycastTarget(false);
    ctrl.skinRawImg = raw.refAs<ui::RawImage>();
    auto number = [&](const char* name, float x) -> ui::Text& {
        GameObject& o = ui::addUiChild(strip, name);
        ui::rectOf(o).place({0, 0.5f}, {130, 90}, {x, -4});
        ui::Text& t = o.addComponent<ui::Text>("0");
        t.setFontSize(60);
        t.setColor(kInk);
        t.setAlignment(ui::TextAnchor::MiddleCenter);
        t.setWrap(false);
        t.setRaycastTarget(false);
        return t;
    };
    ctrl.progressText = number("Cleared", 150).refAs<ui::Text>();
    ctrl.progressBar = progressBar(strip, "Progress", {0, 0.5f}, {430, 46}, {285, -4}, Color::hex(0xdcd6f7),
                                   Color::hex(0xff6f91))
                           .refAs<ui::Slider>();
    ctrl.nextUnlockText = number("Unlock", 720).refAs<ui::Text>();
    strip.setActive(false);
    out.nextUnlockPnl = strip.ref();
}

void buildClearPanel(GameObject& canvas, MainInterface& out) {
    GameObject& panel = ui::addUiChild(canvas, "ClearPanel");
    ui::rectOf(panel).stretch();
    // The dim backdrop takes every press, so nothing of the stage under it reacts.
    ui::Image& dim = panel.addComponent<ui::Image>();
    dim.setColor(Color(0.08f, 0.06f, 0.2f, 0.35f));
    out.clearPanel = panel.ref();

    GameObject& area = safeArea(panel);
    // The card runs from just under the caption down to just above the banner's 150 units,
    // and leaves the screen's middle to the medium rectangle ad (250 dp, 750 units high on
    // the 1080-wide canvas, centred): the coin counter above it, the next skin's progress
    // and the continue button below it. The debug row goes under the card, whose backdrop
    // takes every press anyway.
    const vec2 cardSize(920, 1470);
    const vec2 cardPos(0, -35);
    const float middle = -cardPos.y;  // the screen's centre, from the card's
    ui::Image& shadow = rounded(area, "CardShadow", 64, Color(0.1f, 0.06f, 0.25f, 0.22f));
    ui::rectOf(shadow.gameObject()).place({0.5f, 0.5f}, cardSize, cardPos + vec2(0, -16));
    ui::Image& card = rounded(area, "Card", 64, Color::hex(0xfffdf8));
    ui::rectOf(card.gameObject()).place({0.5f, 0.5f}, cardSize, cardPos);
    // Opaque: neither the scene nor the backdrop and shadow under it are drawn there.
    card.gameObject().addComponent<ui::SceneCover>().setInset(64);
    GameObject& c = card.gameObject();

    ui::Image& ribbonLip = rounded(c, "RibbonLip", 48, Color::hex(0xd9486a));
    ui::rectOf(ribbonLip.gameObject()).place({0.5f, 1}, {780, 160}, {0, 50 - 12});
    ui::Image& ribbon = rounded(c, "Ribbon", 48, Color::hex(0xff6b8b));
    ui::rectOf(ribbon.gameObject()).place({0.5f, 1}, {780, 160}, {0, 50});
    label(ribbon.gameObject(), "Title", "STAGE CLEAR", 96, kWhite).setOutline(Color::hex(0xc23a5c), 6);

    // A big star in the middle for a card without an advertisement over it.
    ui::Image& star = image(c, "Star", starSprite(), kWhite);
    star.setRaycastTarget(false);
    ui::rectOf(star.gameObject()).place({0.5f, 0.5f}, {440, 440}, {0, middle});

    // The counter, its icon and the flying coins are all placed by their centres from the
    // card's centre, so that their transforms' positions compare as canvas positions do:
    // a coin moved to the icon's world position lands on the icon.
    const float counterY = cardSize.y / 2 - 110 - 70;
    ui::Image& counter = rounded(c, "CoinCounter", 70, Color::hex(0xfff1cf));
    ui::rectOf(counter.gameObject()).place({0.5f, 0.5f}, {500, 140}, {0, counterY});
    GameObject& coinIcon = image(counter.gameObject(), "CoinIcon", coinSprite(), kWhite).gameObject();
    ui::rectOf(coinIcon).place({0.5f, 0.5f}, {124, 124}, {-250 + 10 + 62, 0});
    coinIcon.getComponent<ui::Image>()->setRaycastTarget(false);
    GameObject& count = ui::addUiChild(counter.gameObject(), "CoinText");
    ui::rectOf(count).stretch({140, 0}, {-24, 0});
    ui::Text& coins = count.addComponent<ui::Text>("0");
    coins.setFontSize(92);
    coins.setColor(Color::hex(0xf39c12));
    coins.setAlignment(ui::TextAnchor::MiddleCenter);
    coins.setWrap(false);
    coins.setOutline(kWhite, 5);
    out.coinTrn = counter.gameObject().ref();
    out.coinIcon = coinIcon.ref();
    out.coinText = coins.refAs<ui::Text>();

    // The coins pop up in a disc around the star and fly up to the counter's icon.
    GameObject& fx = ui::addUiChild(c, "CoinFx");
    ui::rectOf(fx).place({0.5f, 0.5f}, {0, 0}, {0, middle});
    auto coin = coinSprite();
    for (int i = 0; i < kCoinFxCount; ++i) {
        ui::Image& img = image(fx, ("Coin" + std::to_string(i)).c_str(), coin, kWhite);
        img.setRaycastTarget(false);
        ui::rectOf(img.gameObject()).place({0.5f, 0.5f}, {96, 96});
        out.coinFx.push_back(img.gameObject().ref());
    }
    fx.setActive(false);
    out.coinFxContainer = fx.ref();

    buildNextUnlockPanel(c, out);

    Pressable next = pressable(c, "ContinueBtn", {0.5f, 0}, {560, 170}, {0, 40}, 60, Color::hex(0x5fd068),
                               Color::hex(0x3a9e48), 12);
    label(next.face, "Label", "NEXT", 88, kWhite).setOutline(Color::hex(0x2f8a3a), 6);
    out.continueBtn = next.button.refAs<ui::Button>();

    panel.setActive(false);
}

void buildSettingsPanel(GameObject& canvas, MainInterface& out) {
    GameObject& panel = ui::addUiChild(canvas, "SettingsPanel");
    ui::rectOf(panel).stretch();
    // Like the clear panel's, the backdrop takes every press: nothing under it reacts.
    ui::Image& dim = panel.addComponent<ui::Image>();
    dim.setColor(Color(0.08f, 0.06f, 0.2f, 0.45f));
    out.settingsPanel = panel.ref();

    GameObject& area = safeArea(panel);
    const vec2 cardSize(860, 1040);
    ui::Image& shadow = rounded(area, "CardShadow", 64, Color(0.1f, 0.06f, 0.25f, 0.22f));
    ui::rectOf(shadow.gameObject()).place({0.5f, 0.5f}, cardSize, {0, 40 - 16});
    ui::Image& card = rounded(area, "Card", 64, Color::hex(0xfffdf8));
    ui::rectOf(card.gameObject()).place({0.5f, 0.5f}, cardSize, {0, 40});
    card.gameObject().addComponent<ui::SceneCover>().setInset(64);
    GameObject& c = card.gameObject();

    ui::Image& ribbonLip = rounded(c, "RibbonLip", 48, Color::hex(0x5a4fc2));
    ui::rectOf(ribbonLip.gameObject()).place({0.5f, 1}, {700, 160}, {0, 50 - 12});
    ui::Image& ribbon = rounded(c, "Ribbon", 48, Color::hex(0x8a7dff));
    ui::rectOf(ribbon.gameObject()).place({0.5f, 1}, {700, 160}, {0, 50});
    label(ribbon.gameObject(), "Title", "SETTINGS", 96, kWhite).setOutline(Color::hex(0x4a3fb0), 6);

    const char* names[] = {"SoundRow", "MusicRow", "VibrationRow"};
    const char* captions[] = {"SOUND", "MUSIC", "VIBRATION"};
    const vec2 trackSize(220, 116);
    const float knob = 92, inset = (trackSize.y - knob) / 2;
    for (int i = 0; i < 3; ++i) {
        // The whole row is the toggle: a big target for a thumb.
        GameObject& row = ui::addUiChild(c, names[i]);
        ui::rectOf(row).place({0.5f, 1}, {760, 180}, {0, -170 - i * 210.0f});
        ui::Image& face = image(row, "Face", ui::roundedRectSprite(44), Color::hex(0xf1eeff));
        ui::rectOf(face.gameObject()).stretch();
        ui::Text& text = label(row, "Label", captions[i], 72, kInk);
        ui::rectOf(text.gameObject()).stretch({44, 0}, {-trackSize.x - 60, 0});
        text.setAlignment(ui::TextAnchor::MiddleLeft);

        ui::Image& track = rounded(row, "Switch", 58, Color::hex(0xc9c4dd));
        ui::rectOf(track.gameObject()).place({1, 0.5f}, trackSize, {-36, 0});
        ui::Image& on = rounded(track.gameObject(), "On", 58, Color::hex(0x5fd068));
        ui::rectOf(on.gameObject()).stretch();
        ui::Image& k = image(track.gameObject(), "Knob", ui::circleSprite(46), kWhite);
        k.setRaycastTarget(false);
        SettingSwitch& sw = out.settingSwitches[i];
        sw.knobOff = {inset, 0};
        sw.knobOn = {trackSize.x - knob - inset, 0};
        ui::rectOf(k.gameObject()).place({0, 0.5f}, {knob, knob}, sw.knobOn);
        sw.knob = k.gameObject().ref();

        ui::Toggle& toggle = row.addComponent<ui::Toggle>();
        toggle.setTargetGraphic(&face);
        toggle.setGraphic(&on);
        toggle.setIsOn(true, false);
        sw.toggle = toggle.refAs<ui::Toggle>();
    }

    Pressable close = pressable(c, "CloseBtn", {0.5f, 0}, {440, 160}, {0, 60}, 60, Color::hex(0x5fd068),
                                Color::hex(0x3a9e48), 12);
    label(close.face, "Label", "OK", 88, kWhite).setOutline(Color::hex(0x2f8a3a), 6);
    out.settingsCloseBtn = close.button.refAs<ui::Button>();

    panel.setActive(false);
}

void buildFadePanel(GameObject& canvas, MainInterface& out) {
    GameObject& panel = ui::addUiChild(canvas, "FadePanel");
    ui::rectOf(panel).stretch();
    panel.addComponent<ui::Image>().setColor(Color(0, 0, 0, 1));
    ui::CanvasGroup& group = panel.addComponent<ui::CanvasGroup>();
    group.setAlpha(0);
    group.setBlocksRaycasts(false);
    panel.setActive(false);
    out.fadePanel = group.refAs<ui::CanvasGroup>();
}

}  // namespace

MainInterface buildMainInterface(World& world, bool debug) {
    MainInterface out;
    ui::Canvas& canvas = ui::createCanvas(world, "Canvas");
    GameObject& root = canvas.gameObject();
    out.canvas = root.ref();
    buildSettingsButton(root, out);
    buildClearPanel(root, out);
    buildTopBar(root, debug, out);
    buildExcellentPanel(root, out);
    // The clear panel follows the caption after three seconds: its pictures (the star, the
    // coins) are painted in those frames, one a frame, not all in the panel's first.
    out.excellentPanel->addComponent<ui::PaintAhead>().target = out.clearPanel;
    buildSettingsPanel(root, out);
    buildFadePanel(root, out);
    return out;
}

}  // namespace tumble
