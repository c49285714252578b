// The skin screen's panel and the popups (offer, new skin, new animal, unlock, notice).
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/render_texture.h"
#include "engine/ui/button.h"
#include "engine/ui/cached_group.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scene_cover.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/content/main_interface_icons.h"
#include "game/content/skin_screen_content.h"
#include "game/content/skin_screen_parts.h"
#include "game/content/ui_kit.h"
#include "game/skins/page_scroll_rect.h"
#include "game/skins/skin_display_ctrl_ugui.h"
#include "game/skins/skin_manager.h"
#include "game/skins/skin_panel_ctrl.h"
#include "game/skins/skin_unlock_pnl_ctrl.h"

namespace tumble {

namespace {

using namespace kit;

// Twelve is three rows of the four columns set in buildCharacterTab. It is also the divisor that
// sends button k to its page, so the column count and the card size must be checked if it changes.
constexpr int kPerPage = 12;
constexpr float kCell = 230, kGap = 20;
// Sized for one page of character buttons: a view of 1000 by 760 is left after a 10 unit inset on
// each side, and the grid needs 4 * 230 + 3 * 20 = 980 by 3 * 230 + 2 * 24 = 738.
constexpr vec2 kCardSize{1020, 780};
// Offset of the card from the bottom of the tab. The tab markers, tab buttons and page dots derive
// their heights from it, so they move along with the card. The draw buttons and the hint below
// have fixed heights and do not.
constexpr float kCardBottom = 290;
constexpr Color kLilac = Color::hex(0xc4bfe6), kPurple = Color::hex(0x5b57c9), kPink = Color::hex(0xff6f91);
constexpr Color kGreen = Color::hex(0x5fd068), kGreenLip = Color::hex(0x3a9e48);
constexpr Color kGold = Color::hex(0xffb52e), kGoldLip = Color::hex(0xd98a12);

// Runs `fn` on each click of `b`. The callable is moved into the subscription, which is tied to
// the button, so whatever `fn` captures must stay valid as long as the button can be pressed.
void onTap(ui::Button& b, std::function<void()> fn) {
    b.onClick().subscribe([fn = std::move(fn)](rx::Unit) { fn(); }).addTo(b);
}

// White outlined text on a button face. It lets touches through, so a press on the letters reaches
// the button under them. The text is returned so that a caller can restyle it, as the unlock
// panel's X does.
ui::Text& caption(GameObject& face, const char* text, float size, Color outline) {
    ui::Text& t = label(face, "Label", text, size, kWhite);
    t.setOutline(outline, 5);
    t.setRaycastTarget(false);
    return t;
}

/// One skin button: a frame behind it while selected, the portrait, the lock over it, and
/// (for animals) the ad progress at its foot.
SkinDisplayCtrlUGUI& skinButton(GameObject& parent, const std::string& name, std::shared_ptr<RenderTexture> portrait,
                                const ui::Sprite& padlock, bool withInfo) {
    // Children are drawn in the order they are added, so the sequence below is the layering:
    // selection frame, face, portrait, lock, then the ad progress over the lock.
    GameObject& root = ui::addUiChild(parent, name);
    // A starting size: the grid the button is put into lays it out in its own cells, 230 for
    // characters and 340 for animals. The parts that must follow that size are therefore stretched
    // to the root rather than given sizes.
    ui::rectOf(root).place({0.5f, 0.5f}, {kCell, kCell});
    SkinDisplayCtrlUGUI& d = root.addComponent<SkinDisplayCtrlUGUI>();
    ui::Image& frame = rounded(root, "Selected", 44, kPink);
    // Reaches 10 units past the button on all sides. The face covers the rest, so a selected
    // button shows a pink rim.
    ui::rectOf(frame.gameObject()).stretch({-10, -10}, {10, 10});
    // The reference is to the whole object, so selection is shown by switching it on and off, with
    // no recolouring.
    d.selectedImg = frame.gameObject().ref();
    ui::Image& face = image(root, "Face", ui::roundedRectSprite(36), kWhite);
    ui::rectOf(face.gameObject()).stretch();
    // Only its rim shows round the opaque portrait: its middle is never drawn to be covered.
    face.setFillCenter(false);
    GameObject& pic = ui::addUiChild(root, "Portrait");
    // Inset by 10 on each side to leave the face's rim visible: the picture is 210 wide in a 230
    // cell and 320 in a 340 one.
    ui::rectOf(pic).stretch({10, 10}, {-10, -10});
    ui::RawImage& raw = pic.addComponent<ui::RawImage>(std::move(portrait));
    raw.setRaycastTarget(false);
    d.rawImage = raw.refAs<ui::RawImage>();
    // Locked: the portrait shows through a veil, so the player sees what there is to win,
    // with a padlock badge in the corner.
    ui::Image& lock = rounded(root, "Lock", 36, Color(0.24f, 0.2f, 0.45f, 0.38f));
    ui::rectOf(lock.gameObject()).stretch();
    ui::Image& badge = image(lock.gameObject(), "Badge", ui::circleSprite(40), kPurple);
    badge.setRaycastTarget(false);
    ui::rectOf(badge.gameObject()).place({1, 1}, {84, 84}, {-8, -8});
    icon(badge.gameObject(), padlock, kWhite, 12);
    // Badge and padlock are children of the veil, so switching this one object shows or hides all
    // three.
    d.lockImg = lock.gameObject().ref();
    // Info, infoText and infoBar are set for animal buttons alone. Code that handles both kinds of
    // button must not count on them for a character.
    if (withInfo) {
        GameObject& info = ui::addUiChild(root, "Info");
        // Fixed at 190 by 90 whatever the cell size, with the count at its top and the bar at its
        // bottom. In a 340 cell it stays centred at the foot.
        ui::rectOf(info).place({0.5f, 0}, {kCell - 40, 90}, {0, 16});
        GameObject& txt = ui::addUiChild(info, "Count");
        ui::rectOf(txt).place({0.5f, 1}, {kCell - 40, 50});
        ui::Text& t = txt.addComponent<ui::Text>("0 / 0");
        t.setFontSize(44);
        t.setColor(kWhite);
        t.setOutline(kInk, 4);
        t.setAlignment(ui::TextAnchor::MiddleCenter);
        t.setWrap(false);
        t.setRaycastTarget(false);
        ui::Slider& bar = progressBar(info, "Bar", {0.5f, 0}, {kCell - 50, 30}, {0, 0}, Color::hex(0x2d2960, 0.8f),
                                      Color::hex(0xffd23f));
        d.Info = info.ref();
        d.infoText = t.refAs<ui::Text>();
        d.infoBar = bar.refAs<ui::Slider>();
    }
    ui::Button& button = root.addComponent<ui::Button>();
    // The face is a child of the button's object, so the button has to be told which graphic shows
    // its pressed state.
    button.setTargetGraphic(&face);
    return d;
}

/// A card with a grid of cells, `columns` wide, centred in `parent`.
GameObject& grid(GameObject& parent, const char* name, vec2 size, vec2 cell, vec2 gap, int columns) {
    GameObject& g = ui::addUiChild(parent, name);
    // `size` is the area the cells are centred in. It does not grow with the number of children,
    // so the caller must choose cells, gaps and columns that fit.
    ui::rectOf(g).place({0.5f, 0.5f}, size);
    auto& layout = g.addComponent<ui::GridLayoutGroup>();
    layout.setCellSize(cell);
    layout.setSpacing(gap);
    layout.setColumns(columns);
    layout.setChildAlignment(ui::TextAnchor::MiddleCenter);
    return g;
}

/// The card a tab's buttons lie on. It is opaque, so the scene under it is not drawn, and
/// it and its buttons change only on a tap, a page turn or a new portrait: drawn once into a
/// picture of their own, they cost one rectangle a frame.
GameObject& screenCard(GameObject& tab) {
    // Used for both the card's corners and the cover's inset below; the two have to stay equal.
    constexpr float kRadius = 56;
    ui::Image& card = rounded(tab, "Card", kRadius, Color::hex(0xfffdf8));
    ui::rectOf(card.gameObject()).place({0.5f, 0}, kCardSize, {0, kCardBottom});
    card.gameObject().addComponent<ui::CachedGroup>();
    // The rounded corners are transparent, so the scene still shows there. Pulling the covered
    // area in by the radius keeps the cover to the part of the card that is really opaque.
    card.gameObject().addComponent<ui::SceneCover>().setInset(kRadius);
    return card.gameObject();
}

// The pink bar between the card and the tab button at the same `x`. It belongs to the tab's
// content, so it appears and disappears with that tab and needs no code to move it. With the
// card's top at 290 + 780 = 1070 it sits at 1084.
GameObject& tabMarker(GameObject& content, float x) {
    ui::Image& mark = rounded(content, "TabMarker", 10, kPink);
    ui::rectOf(mark.gameObject()).place({0.5f, 0}, {300, 16}, {x, kCardBottom + kCardSize.y + 14});
    return mark.gameObject();
}

// Makes one button per entry of skins.renderTextures, so the portrait rigs must have been built
// before. Index k means the same skin in the textures and in skinBtns. The lists on `skins` are
// appended to and then read by index, so they must be empty on entry.
void buildCharacterTab(GameObject& area, SkinManager& skins, SkinPanelCtrl& panel, const ui::Sprite& padlock) {
    GameObject& tab = ui::addUiChild(area, "CharacterSkin");
    ui::rectOf(tab).stretch();
    panel.CharacterSkin = tab.ref();
    tabMarker(tab, -245);

    GameObject& card = screenCard(tab);
    GameObject& view = ui::addUiChild(card, "Pages");
    // Leaves 1000 by 760, the same as `page` below. If the two differ, a neighbouring page shows
    // at the edge or a page is cut off.
    ui::rectOf(view).stretch({10, 10}, {-10, -10});
    view.addComponent<ui::HitArea>();  // a drag that starts between buttons still pages
    // The pages lie side by side in one long strip; the mask hides those outside the view.
    view.addComponent<ui::RectMask>();
    const int count = static_cast<int>(skins.renderTextures.size());
    // Rounds up: 12 skins give (12 + 11) / 12 = 1 page and 13 give 2. The lower limit keeps one
    // empty page and its dot when there are no skins.
    const int pages = std::max(1, (count + kPerPage - 1) / kPerPage);
    const vec2 page(kCardSize.x - 20, kCardSize.y - 20);
    GameObject& content = ui::addUiChild(view, "Content");
    ui::rectOf(content).place({0, 0.5f}, {page.x * pages, page.y});
    auto& row = content.addComponent<ui::GridLayoutGroup>();
    row.setCellSize(page);
    // As many columns as pages puts all the pages in a single row.
    row.setColumns(pages);
    for (int p = 0; p < pages; ++p) {
        GameObject& g = ui::addUiChild(content, "Page" + std::to_string(p));
        auto& layout = g.addComponent<ui::GridLayoutGroup>();
        layout.setCellSize({kCell, kCell});
        layout.setSpacing({kGap, kGap + 4});
        layout.setColumns(4);
        layout.setChildAlignment(ui::TextAnchor::MiddleCenter);
        // Pushed in page order, because the loop below finds a button's page by its index in this
        // list.
        skins.displayContainerUGUI.push_back(g.ref());
    }
    for (int k = 0; k < count; ++k) {
        // Whole division picks the page: skins 0 to 11 go to page 0, skin 12 starts page 1.
        GameObject& g = *skins.displayContainerUGUI[k / kPerPage];
        auto& b = skinButton(g, "Skin" + std::to_string(k), skins.renderTextures[k], padlock, false);
        skins.skinBtns.push_back(b.refAs<SkinDisplayCtrlUGUI>());
    }
    // Anchor and pivot are both the middle of the left edge, so at position zero page 0 fills the
    // view, and page p is reached by shifting the strip 1000 * p to the left.
    ui::rectOf(content).setPivot({0, 0.5f});
    PageScrollRect& scroll = view.addComponent<PageScrollRect>();
    scroll.setContent(&ui::rectOf(content));
    scroll.setVertical(false);
    // Without inertia a released strip does not coast on, which would work against stopping on a
    // whole page. The elastic movement lets the first and last page be pulled past the end and
    // spring back.
    scroll.setInertia(false);
    scroll.setMovementType(ui::ScrollRect::MovementType::Elastic);
    // The same count as the dots made below, so each page has its dot.
    scroll.pageCount = pages;
    // Scroll view and panel refer to each other, so both references are set here, where both
    // objects exist.
    scroll.skinPanel = panel.refAs<SkinPanelCtrl>();
    panel.pageScrollRect = scroll.refAs<PageScrollRect>();

    // The page dots under the card: a dim dot, lit while its page shows.
    GameObject& dots = ui::addUiChild(tab, "PageDots");
    // Each dot has a slot of 60: 36 for the dot and 12 on either side. With three pages the strip
    // is 180 wide and the dots start at 12, 72 and 132, which keeps the row centred for any page
    // count.
    ui::rectOf(dots).place({0.5f, 0}, {60.0f * pages, 40}, {0, kCardBottom - 56});
    for (int p = 0; p < pages; ++p) {
        GameObject& d = ui::addUiChild(dots, "Dot" + std::to_string(p));
        ui::rectOf(d).place({0, 0.5f}, {36, 36}, {12 + 60.0f * p, 0});
        ui::Image& dim = image(d, "Off", ui::circleSprite(18), kLilac);
        ui::rectOf(dim.gameObject()).stretch();
        dim.setRaycastTarget(false);
        // Added after the dim dot and so drawn over it. The toggle shows or hides this image
        // alone, and the dim one remains when it is off.
        ui::Image& lit = image(d, "On", ui::circleSprite(18), kPurple);
        ui::rectOf(lit.gameObject()).stretch();
        lit.setRaycastTarget(false);
        ui::Toggle& t = d.addComponent<ui::Toggle>();
        t.setGraphic(&lit);
        // The dots are indicators, not controls. They take no taps, and without a target graphic
        // the disabled state has nothing to tint.
        t.setInteractable(false);
        t.setTargetGraphic(nullptr);
        panel.pageDots.push_back(t.refAs<ui::Toggle>());
    }

    // The coin draw with its price, and the free draw for a rewarded ad.
    Pressable draw = pressable(tab, "GachaBtn", {0.5f, 0}, {560, 170}, {-235, 50}, 60, kGold, kGoldLip, 12);
    ui::Image& coin = image(draw.face, "Coin", coinSprite(), kWhite);
    coin.setRaycastTarget(false);
    ui::rectOf(coin.gameObject()).place({0, 0.5f}, {100, 100}, {36, 0});
    GameObject& what = ui::addUiChild(draw.face, "GachaText");
    // The left inset of 150 clears the coin, which ends at 36 + 100 = 136. The word takes the
    // upper part of the face and the price below it the lower part.
    ui::rectOf(what).stretch({150, 84}, {-20, -6});
    ui::Text& whatText = what.addComponent<ui::Text>("DRAW");
    whatText.setFontSize(58);
    whatText.setColor(kWhite);
    whatText.setOutline(kGoldLip, 5);
    whatText.setAlignment(ui::TextAnchor::MiddleCenter);
    whatText.setRaycastTarget(false);
    GameObject& cost = ui::addUiChild(draw.face, "GachaCost");
    ui::rectOf(cost).stretch({150, 6}, {-20, -80});
    ui::Text& costText = cost.addComponent<ui::Text>("200");
    costText.setFontSize(66);
    costText.setColor(kWhite);
    costText.setOutline(kGoldLip, 5);
    costText.setAlignment(ui::TextAnchor::MiddleCenter);
    costText.setRaycastTarget(false);
    draw.button.gameObject().addComponent<ui::CachedGroup>();
    // No tap handler is attached here: the panel controller receives the buttons and texts by
    // reference. The same goes for the free draw, the tabs and the back button.
    panel.gachaBtn = draw.button.refAs<ui::Button>();
    panel.gachaText = whatText.refAs<ui::Text>();
    panel.gachaCostText = costText.refAs<ui::Text>();

    // Shares the row with the coin draw: that one spans -515 to 45 about the centre and this one
    // 110 to 490.
    Pressable free = pressable(tab, "FreeGachaBtn", {0.5f, 0}, {380, 170}, {300, 50}, 60, kGreen, kGreenLip, 12);
    ui::Image& ad = image(free.face, "Ad", adIconSprite(), kWhite);
    ad.setRaycastTarget(false);
    ui::rectOf(ad.gameObject()).place({0, 0.5f}, {96, 96}, {30, 0});
    GameObject& freeLabel = ui::addUiChild(free.face, "FreeText");
    ui::rectOf(freeLabel).stretch({130, 0}, {-16, 0});
    ui::Text& freeText = freeLabel.addComponent<ui::Text>("FREE");
    freeText.setFontSize(62);
    freeText.setColor(kWhite);
    freeText.setOutline(kGreenLip, 5);
    freeText.setAlignment(ui::TextAnchor::MiddleCenter);
    freeText.setRaycastTarget(false);
    free.button.gameObject().addComponent<ui::CachedGroup>();
    panel.freeGachaBtn = free.button.refAs<ui::Button>();
    panel.freeGachaText = freeText.refAs<ui::Text>();
}

// The counterpart of buildCharacterTab without pages. It reads skins.animalRenderTextures, so the
// animal rigs must come first, and with no animals it leaves an empty card and the hint.
void buildAnimalTab(GameObject& area, SkinManager& skins, SkinPanelCtrl& panel, const ui::Sprite& padlock) {
    GameObject& tab = ui::addUiChild(area, "AnimalSkin");
    ui::rectOf(tab).stretch();
    panel.AnimalSkin = tab.ref();
    tabMarker(tab, 245);
    GameObject& card = screenCard(tab);
    // Two rows of two fit the area of 980 by 740: 2 * 340 + 60 = 740 wide and 2 * 340 + 40 = 720
    // high. A fifth animal would start a third row and need 1100, so the cells must shrink before
    // more are added.
    GameObject& g = grid(card, "Animals", kCardSize - vec2(40), {340, 340}, {60, 40}, 2);
    // The animal buttons are larger: there are only four.
    for (size_t k = 0; k < skins.animalRenderTextures.size(); ++k) {
        auto& b = skinButton(g, "Animal" + std::to_string(k), skins.animalRenderTextures[k], padlock, true);
        skins.animalSkinBtns.push_back(b.refAs<SkinDisplayCtrlUGUI>());
    }
    skins.animalDisplayContainerUGUI = g.ref();
    GameObject& hint = ui::addUiChild(tab, "Hint");
    // Lies in the strip under the card where the character tab has its draw buttons; the two tabs
    // fill the same area and are meant to be shown one at a time.
    ui::rectOf(hint).place({0.5f, 0}, {1000, 80}, {0, 150});
    ui::Text& t = hint.addComponent<ui::Text>("Watch videos to unlock animals");
    t.setFontSize(52);
    t.setColor(kWhite);
    t.setOutline(kInk, 6);
    t.setAlignment(ui::TextAnchor::MiddleCenter);
    t.setRaycastTarget(false);
    // The character tab is left active, so it is the one showing until the tabs are switched.
    tab.setActive(false);
}

void buildSkinPanel(World& world, SkinManager& skins) {
    ui::Canvas& canvas = ui::createCanvas(world, "SkinCanvas");
    // Below the PopupCanvas, which uses 10, so that popups and the notice cover the skin screen.
    canvas.setSortOrder(5);
    GameObject& panelObj = ui::addUiChild(canvas.gameObject(), "SkinPanel");
    ui::rectOf(panelObj).stretch();
    SkinPanelCtrl& panel = panelObj.addComponent<SkinPanelCtrl>();
    // The controls go into the safe area, clear of notches and rounded screen corners, while the
    // panel itself spans the whole canvas.
    GameObject& area = safeArea(panelObj);

    Pressable back = pressable(area, "BackBtn", {0, 1}, {150, 150}, {48, -44}, 75, kWhite, kLilac);
    icon(back.face, backIconSprite(), kPurple, 30);
    // The still parts round the cards: each drawn once into its own picture (see screenCard).
    back.button.gameObject().addComponent<ui::CachedGroup>();
    panel.backBtn = back.button.refAs<ui::Button>();

    ui::Image& pill = rounded(area, "Coins", 62, Color::hex(0xfff1cf));
    ui::rectOf(pill.gameObject()).place({1, 1}, {420, 124}, {-48, -57});
    ui::Image& coin = image(pill.gameObject(), "CoinIcon", coinSprite(), kWhite);
    coin.setRaycastTarget(false);
    ui::rectOf(coin.gameObject()).place({0, 0.5f}, {110, 110}, {8, 0});
    GameObject& count = ui::addUiChild(pill.gameObject(), "CoinText");
    ui::rectOf(count).stretch({124, 0}, {-20, 0});
    ui::Text& coins = count.addComponent<ui::Text>("0");
    coins.setFontSize(80);
    coins.setColor(Color::hex(0xf39c12));
    coins.setOutline(kWhite, 5);
    coins.setAlignment(ui::TextAnchor::MiddleCenter);
    coins.setWrap(false);
    pill.gameObject().addComponent<ui::CachedGroup>();
    panel.coinText = coins.refAs<ui::Text>();

    // Comes to 290 + 780 + 40 = 1110, which leaves 10 units above the tab marker, whose 16 units
    // of height end at 1100.
    const float tabY = kCardBottom + kCardSize.y + 40;
    // Centred at -245 and 245 with a width of 470, the two tab buttons leave a gap of 20 in the
    // middle. The markers are given the same two x values.
    Pressable chars = pressable(area, "TabCharacterBtn", {0.5f, 0}, {470, 130}, {-245, tabY}, 50, kPurple,
                                Color::hex(0x413db0), 10);
    caption(chars.face, "CHARACTERS", 58, Color::hex(0x413db0));
    chars.button.gameObject().addComponent<ui::CachedGroup>();
    panel.tabCharacterBtn = chars.button.refAs<ui::Button>();
    Pressable animals = pressable(area, "TabAnimalBtn", {0.5f, 0}, {470, 130}, {245, tabY}, 50, kPurple,
                                  Color::hex(0x413db0), 10);
    caption(animals.face, "ANIMALS", 58, Color::hex(0x413db0));
    animals.button.gameObject().addComponent<ui::CachedGroup>();
    panel.tabAnimalBtn = animals.button.refAs<ui::Button>();

    // Made once and used for the buttons of both tabs.
    const ui::Sprite padlock = lockIconSprite();
    buildCharacterTab(area, skins, panel, padlock);
    buildAnimalTab(area, skins, panel, padlock);
    // Closed until it is opened. The object is switched off after its contents are built and the
    // panel's references are set.
    panelObj.setActive(false);
    skins.skinPanel = panel.refAs<SkinPanelCtrl>();
}

/// A popup: a dim backdrop that takes every press, a card with a title ribbon. Returns the card.
GameObject& popup(GameObject& canvas, const char* name, const char* title, vec2 size, Ref<GameObject>& out) {
    GameObject& panel = ui::addUiChild(canvas, name);
    ui::rectOf(panel).stretch();
    // On the panel rather than in the safe area, so that the dimming and the blocking of presses
    // reach the screen's edges.
    panel.addComponent<ui::Image>().setColor(Color(0.08f, 0.06f, 0.2f, 0.55f));
    GameObject& area = safeArea(panel);
    ui::Image& shadow = rounded(area, "CardShadow", 64, Color(0.1f, 0.06f, 0.25f, 0.22f));
    // The card's own shape, 16 units lower and added first, so that it shows as a shadow below the
    // card.
    ui::rectOf(shadow.gameObject()).place({0.5f, 0.5f}, size, {0, 60 - 16});
    ui::Image& card = rounded(area, "Card", 64, Color::hex(0xfffdf8));
    ui::rectOf(card.gameObject()).place({0.5f, 0.5f}, size, {0, 60});
    ui::Image& ribbonLip = rounded(card.gameObject(), "RibbonLip", 48, Color::hex(0xd9486a));
    // The darker copy sits 12 units lower to give the ribbon a lip. The ribbon itself rises 50
    // units above the card's top edge.
    ui::rectOf(ribbonLip.gameObject()).place({0.5f, 1}, {760, 150}, {0, 50 - 12});
    ui::Image& ribbon = rounded(card.gameObject(), "Ribbon", 48, Color::hex(0xff6b8b));
    ui::rectOf(ribbon.gameObject()).place({0.5f, 1}, {760, 150}, {0, 50});
    label(ribbon.gameObject(), "Title", title, 84, kWhite).setOutline(Color::hex(0xc23a5c), 6);
    panel.setActive(false);
    // The caller gets two handles: `out` is the whole popup, for showing and hiding it, and the
    // returned card is where its contents go.
    out = panel.ref();
    return card.gameObject();
}

// Hangs a picture from the top of the card, so a negative `y` moves it down. The texture may be
// null when the picture is chosen later; the returned image is then kept to receive it.
ui::RawImage& picture(GameObject& card, std::shared_ptr<Texture> texture, vec2 size, float y) {
    GameObject& o = ui::addUiChild(card, "Picture");
    ui::rectOf(o).place({0.5f, 1}, size, {0, y});
    ui::RawImage& raw = o.addComponent<ui::RawImage>(std::move(texture));
    raw.setRaycastTarget(false);
    return raw;
}

// The offer and both new-skin panels display the same showroom texture, so they all show whatever
// stands in the showroom. Popups made later are drawn over earlier ones, so the order of the
// blocks matters.
void buildPopups(World& world, SkinManager& skins, const std::shared_ptr<RenderTexture>& showroom) {
    ui::Canvas& canvas = ui::createCanvas(world, "PopupCanvas");
    canvas.setSortOrder(10);
    GameObject& root = canvas.gameObject();
    // Copied into the tap handlers, which run long after this function has returned. The manager
    // must therefore outlive the popups' buttons.
    SkinManager* m = &skins;
    const vec2 card(880, 1120);

    {
        GameObject& c = popup(root, "OfferSkinPanel", "NEW CHARACTER!", card, skins.offerSkinPanel);
        picture(c, showroom, {600, 600}, -150);
        Pressable get = pressable(c, "GetBtn", {0.5f, 0}, {600, 170}, {0, 230}, 60, kGreen, kGreenLip, 12);
        ui::Image& ad = image(get.face, "Ad", adIconSprite(), kWhite);
        ad.setRaycastTarget(false);
        ui::rectOf(ad.gameObject()).place({0, 0.5f}, {96, 96}, {40, 0});
        GameObject& l = ui::addUiChild(get.face, "Label");
        ui::rectOf(l).stretch({140, 0}, {-20, 0});
        ui::Text& t = l.addComponent<ui::Text>("GET IT");
        t.setFontSize(76);
        t.setColor(kWhite);
        t.setOutline(kGreenLip, 6);
        t.setAlignment(ui::TextAnchor::MiddleCenter);
        t.setRaycastTarget(false);
        onTap(get.button, [m] { m->offerSkinGetBtnPressed(); });
        Pressable no = pressable(c, "NoThanksBtn", {0.5f, 0}, {420, 120}, {0, 60}, 50, Color::hex(0xe6e2f7), kLilac, 8);
        caption(no.face, "NO THANKS", 52, Color::hex(0x8f89c4));
        onTap(no.button, [m] { m->hideOfferSkinPnl(); });
    }
    // Under the presentations: its reward shows the new skin while it stays open.
    {
        // The controller belongs on the popup's root, but popup() returns the card, so the root is
        // taken from this reference. It is not stored; the manager reaches the panel through
        // skinUnlockPnl.
        Ref<GameObject> obj;
        GameObject& c = popup(root, "SkinUnlockPanel", "LOCKED", {880, 1040}, obj);
        SkinUnlockPnlCtrl& u = obj->addComponent<SkinUnlockPnlCtrl>();
        // No picture yet, since it depends on which locked skin is shown. The controller gets the
        // image by reference.
        ui::RawImage& pic = picture(c, nullptr, {380, 380}, -150);
        u.skinRawImg = pic.refAs<ui::RawImage>();
        GameObject& cond = ui::addUiChild(c, "Condition");
        // Offsets count down from the card's top: picture 150 to 530, condition 580 to 670, bar
        // 690 to 738, count 745 to 815. The unlock button starts at 1040 - 60 - 160 = 820, so
        // there is little room to enlarge any of them.
        ui::rectOf(cond).place({0.5f, 1}, {800, 90}, {0, -580});
        ui::Text& ct = cond.addComponent<ui::Text>("Clear stage 5");
        ct.setFontSize(68);
        ct.setColor(kInk);
        ct.setAlignment(ui::TextAnchor::MiddleCenter);
        ct.setRaycastTarget(false);
        u.conditionText = ct.refAs<ui::Text>();
        ui::Slider& bar = progressBar(c, "Progress", {0.5f, 1}, {640, 48}, {0, -690}, Color::hex(0xe6e2f7), kPink);
        u.progressBar = bar.refAs<ui::Slider>();
        GameObject& count = ui::addUiChild(c, "Count");
        ui::rectOf(count).place({0.5f, 1}, {640, 70}, {0, -745});
        ui::Text& pt = count.addComponent<ui::Text>("0 / 5");
        pt.setFontSize(52);
        pt.setColor(Color::hex(0x8f89c4));
        pt.setAlignment(ui::TextAnchor::MiddleCenter);
        pt.setRaycastTarget(false);
        u.progressText = pt.refAs<ui::Text>();
        Pressable now = pressable(c, "UnlockBtn", {0.5f, 0}, {640, 160}, {0, 60}, 60, kGreen, kGreenLip, 12);
        ui::Image& ad = image(now.face, "Ad", adIconSprite(), kWhite);
        ad.setRaycastTarget(false);
        ui::rectOf(ad.gameObject()).place({0, 0.5f}, {90, 90}, {36, 0});
        GameObject& l = ui::addUiChild(now.face, "Label");
        ui::rectOf(l).stretch({130, 0}, {-20, 0});
        ui::Text& t = l.addComponent<ui::Text>("UNLOCK NOW");
        t.setFontSize(64);
        t.setColor(kWhite);
        t.setOutline(kGreenLip, 6);
        t.setAlignment(ui::TextAnchor::MiddleCenter);
        t.setRaycastTarget(false);
        u.unlockBtn = now.button.refAs<ui::Button>();
        // Set 130 units down to clear the ribbon, which reaches 100 units into the card.
        Pressable close = pressable(c, "CloseBtn", {1, 1}, {130, 130}, {-24, -130}, 65, Color::hex(0xf1edff), kLilac, 8);
        // The caption comes out white, which would hardly show on this pale face, so it is
        // recoloured to match its outline.
        caption(close.face, "X", 70, kPurple).setColor(kPurple);
        u.closeBtn = close.button.refAs<ui::Button>();
        skins.skinUnlockPnl = u.refAs<SkinUnlockPnlCtrl>();
    }
    // Builds a presentation popup whose one button calls `close` on the manager. The outer lambda
    // may capture by reference because it is used only inside this function; the tap handler
    // outlives it and so copies `m` and the member pointer.
    auto presented = [&](const char* name, const char* title, Ref<GameObject>& out, void (SkinManager::*close)()) {
        GameObject& c = popup(root, name, title, card, out);
        picture(c, showroom, {660, 660}, -150);
        Pressable ok = pressable(c, "OkBtn", {0.5f, 0}, {560, 170}, {0, 90}, 60, kGreen, kGreenLip, 12);
        caption(ok.face, "GREAT!", 84, kGreenLip);
        onTap(ok.button, [m, close] { (m->*close)(); });
    };
    presented("NewSkinPanel", "NEW SKIN!", skins.newSkinPanel, &SkinManager::hideNewSkinPnl);
    presented("NewAnimalSkinPanel", "NEW ANIMAL!", skins.newAnimalSkinPanel, &SkinManager::hideNewAnimalSkinPnl);

    // The canvas's last child, so it is drawn over any open popup. It has no dim backdrop, unlike
    // the popups.
    GameObject& notice = ui::addUiChild(root, "Notice");
    ui::rectOf(notice).place({0.5f, 1}, {1000, 180}, {0, -240});
    ui::Image& bg = rounded(notice, "Back", 60, Color(0.16f, 0.13f, 0.36f, 0.88f));
    ui::rectOf(bg.gameObject()).stretch();
    GameObject& line = ui::addUiChild(notice, "Text");
    ui::rectOf(line).stretch({30, 0}, {-30, 0});
    ui::Text& text = line.addComponent<ui::Text>("");
    text.setFontSize(48);
    // A long message breaks into lines within the 940 units left by the side insets.
    text.setWrap(true);
    text.setColor(kWhite);
    text.setAlignment(ui::TextAnchor::MiddleCenter);
    text.setRaycastTarget(false);
    notice.setActive(false);
    skins.noticePanel = notice.ref();
    skins.noticeText = text.refAs<ui::Text>();
}

}  // namespace

// The order matters. The rigs fill the texture lists from which the panel makes its buttons, so a
// panel built earlier would have none, and the popups need the showroom's texture. Several steps
// append to lists on `skins`, so this must run once per manager.
void buildSkinScreen(World& world, SkinManager& skins, const SkinCatalogue& catalogue) {
    skins.skinList = catalogue.characters;
    skins.animalSkinList = catalogue.animals;
    buildSkinPreviewSet(world, skins);
    buildPortraitRigs(world, skins, catalogue);
    std::shared_ptr<RenderTexture> showroom = buildShowroom(world, skins);
    buildSkinPanel(world, skins);
    buildPopups(world, skins, showroom);
}

}  // namespace tumble
