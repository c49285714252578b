/*
 * Builds draw lists from small UI hierarchies and checks the vertices, commands, clips, pictures
 * and covers that come out. Hierarchy order decides drawing order, and neighbours share a command
 * until a texture, clip or cached picture separates them. The fixture's screen halves canvas units
 * into pixels, which explains most of the expected coordinates. Several tests change a component
 * and build again, so they also check that the change reaches the next list.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "engine/render/texture.h"
#include "engine/ui/cached_group.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/circle_outline.h"
#include "engine/ui/font_library.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scene_cover.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/vertex_modifier.h"
#include "tests/engine/ui/ui_fixture.h"

namespace tumble::ui {
namespace {

class UiDrawListTest : public test::UiFixture {
protected:
    // On this 540 x 960 screen one canvas unit is half a pixel; the pixel figures below depend on
    // that.
    UiDrawListTest() : UiFixture(540, 960) {}
    UiDrawList build() {
        UiDrawList l;
        buildDrawList(tw.world, l);
        return l;
    }
};

// A is placed by its lower-left corner and spans (100, 100) to (300, 200) in canvas units, which
// halves to (50, 50) to (150, 100). Each quad takes six vertices, so B starts at index 6 and its
// third vertex is its upper-right corner.
TEST_F(UiDrawListTest, QuadsLandInScreenPixelsInHierarchyOrder) {
    Image& a = image(root(), "A", {0, 0}, {200, 100}, {100, 100});
    a.setColor(Color::hex(0xff8800));
    image(root(), "B", {1, 1}, {100, 100}).setColor(Color::hex(0x0088ff));
    UiDrawList l = build();
    ASSERT_EQ(l.triangleCount(), 4u);
    ASSERT_EQ(l.commands.size(), 1u) << "untextured neighbours share one command";
    vec2 lo(1e9f), hi(-1e9f);
    for (int i = 0; i < 6; ++i) {
        lo = glm::min(lo, l.vertices[i].position);
        hi = glm::max(hi, l.vertices[i].position);
    }
    EXPECT_EQ(lo, vec2(50, 50)) << "canvas units at half scale";
    EXPECT_EQ(hi, vec2(150, 100));
    EXPECT_EQ(l.vertices[0].color, (Color32{255, 136, 0, 255}));
    EXPECT_EQ(l.vertices[6].color, (Color32{0, 136, 255, 255}));
    EXPECT_EQ(l.vertices[6 + 2].position, vec2(540, 960)) << "the second quad, at the top-right corner";
}

// Alphas multiply down the hierarchy before they become bytes: 0.5 x 255 rounds to 128, and 0.8 x
// 0.5 x 0.5 x 255 is 51. The coin is a child of the panel, so both groups act on it.
TEST_F(UiDrawListTest, CanvasGroupAlphasAndTintsMultiplyIntoTheColours) {
    Image& screenPanel = panel(root(), "Clear");
    CanvasGroup& outer = screenPanel.gameObject().addComponent<CanvasGroup>();
    outer.setAlpha(0.5f);
    Image& coin = image(screenPanel.gameObject(), "Coin", {0.5f, 0.5f}, {50, 50});
    coin.setColor(Color(1, 1, 1, 0.8f));
    coin.gameObject().addComponent<CanvasGroup>().setAlpha(0.5f);
    coin.setTint(Color(0.5f, 1, 1, 1));
    UiDrawList l = build();
    ASSERT_EQ(l.vertices.size(), 12u);
    EXPECT_EQ(l.vertices[0].color.a, 128) << "panel: 1 x 0.5";
    EXPECT_EQ(l.vertices[6].color.a, 51) << "coin: 0.8 x 0.5 x 0.5";
    EXPECT_EQ(l.vertices[6].color.r, 128) << "the tint multiplies too";

    outer.setAlpha(0);
    EXPECT_EQ(build().vertices.size(), 0u) << "a faded-out group draws nothing";
    outer.setAlpha(1);
    coin.gameObject().getComponent<CanvasGroup>()->setIgnoreParentGroups(true);
    // The outer group must not be at zero here: the panel has to keep its six vertices for index 6
    // to be the coin. The coin's alpha is then 0.4 x 255 = 102.
    outer.setAlpha(0.5f);
    EXPECT_EQ(build().vertices[6].color.a, 102) << "ignoring the parent: 0.8 x 0.5";
}

// Disabling a graphic removes its own quad and leaves the child's six vertices, whereas
// deactivating the object removes the whole subtree.
TEST_F(UiDrawListTest, InactiveObjectsAndDisabledGraphicsAreLeftOut) {
    Image& a = image(root(), "A", {0, 0}, {10, 10});
    Image& child = image(a.gameObject(), "Child", {0, 0}, {10, 10});
    a.setEnabled(false);
    EXPECT_EQ(build().vertices.size(), 6u) << "a disabled graphic still lets its children draw";
    a.gameObject().setActive(false);
    EXPECT_EQ(build().vertices.size(), 0u);
    (void)child;
}

// Four neighbours give four commands. Plain and Page are both untextured, so it is the mask's clip
// alone that keeps them apart, and the portrait follows with its own texture and no clip.
TEST_F(UiDrawListTest, TexturesAndMasksSplitCommands) {
    Sprite round = roundedRectSprite(24);
    Image& btn = image(root(), "Restart", {0, 0}, {200, 120});
    btn.setSprite(round);
    btn.setType(Image::Type::Sliced);
    image(root(), "Plain", {0, 0}, {10, 10});
    GameObject& view = addUiChild(root(), "Viewport");
    rectOf(view).place({0, 0}, {400, 400}, {100, 100});
    view.addComponent<RectMask>();
    image(view, "Page", {0, 0}, {10, 10});
    auto portrait = std::make_shared<Texture>(4, 4, std::vector<std::uint8_t>(64, 255));
    GameObject& raw = addUiChild(root(), "Portrait");
    raw.addComponent<RawImage>(portrait);

    UiDrawList l = build();
    ASSERT_EQ(l.commands.size(), 4u);
    EXPECT_EQ(l.commands[0].texture, round.texture);
    EXPECT_EQ(l.commands[0].vertexCount, 9u * 6) << "nine slices";
    EXPECT_EQ(l.commands[1].texture, nullptr);
    ASSERT_TRUE(l.commands[2].clip.has_value());
    EXPECT_EQ(*l.commands[2].clip, (UiRect{50, 50, 200, 200})) << "the viewport's rect in pixels";
    EXPECT_EQ(l.commands[3].texture, portrait);
    EXPECT_FALSE(l.commands[3].clip);
}

// The picture's bounds are whole pixels around the card: (150.5, 100.5) rounds down to (150, 100)
// while (351, 251) is already whole, giving 201 x 151. Everything inside is then stored relative
// to (150, 100).
TEST_F(UiDrawListTest, ACachedGroupIsGatheredIntoAPictureOfWholePixelsShownByOneQuadInItsPlace) {
    image(root(), "Before", {0, 0}, {10, 10});
    // At half scale the card's corner falls on a half pixel: the picture rounds outwards.
    Image& card = image(root(), "Card", {0, 0}, {401, 301}, {301, 201});
    card.gameObject().addComponent<CachedGroup>();
    GameObject& view = addUiChild(card.gameObject(), "Viewport");
    // The offset is from the card's corner, so the viewport starts at (401, 251) units, or (200.5,
    // 125.5) pixels. Less the picture's origin that is (50.5, 25.5), the clip expected below.
    rectOf(view).place({0, 0}, {200, 200}, {100, 50});
    view.addComponent<RectMask>();
    image(view, "Shown", {0, 0}, {100, 100});
    image(view, "ScrolledAway", {0, 0}, {100, 100}, {600, 0});  // wholly outside the mask
    image(root(), "After", {0, 0}, {10, 10});

    UiDrawList l = build();
    ASSERT_EQ(l.pictures.size(), 1u);
    const UiPicture& pic = l.pictures[0];
    EXPECT_EQ(pic.key, card.gameObject().getComponent<CachedGroup>());
    // The card spans (150.5, 100.5)-(351, 251) pixels.
    EXPECT_EQ((std::array{pic.x, pic.y, pic.width, pic.height}), (std::array{150, 100, 201, 151}));
    ASSERT_EQ(pic.commands.size(), 2u) << "the card, then the masked page; what the mask hides is left out";
    EXPECT_EQ(pic.commands[1].vertexCount, 6u);
    ASSERT_TRUE(pic.commands[1].clip.has_value());
    EXPECT_EQ(*pic.commands[1].clip, (UiRect{50.5f, 25.5f, 100, 100})) << "the mask's pixels, in the picture's";
    vec2 corner(1e9f);
    for (uint32_t i = 0; i < pic.commands[0].vertexCount; ++i) corner = glm::min(corner, pic.vertices[i].position);
    EXPECT_EQ(corner, vec2(0.5f, 0.5f)) << "the card's corner, in the picture's pixels";

    // Before and After are plain quads that could share a command, but the picture lies between
    // them and drawing order must hold. A picture index of -1 marks a command that shows no
    // picture.
    ASSERT_EQ(l.commands.size(), 3u) << "before, the picture, after: the plain quad after it is not merged in";
    EXPECT_EQ(l.commands[1].picture, 0);
    EXPECT_EQ(l.commands[1].vertexCount, 6u);
    EXPECT_EQ(l.commands[2].picture, -1);
    // The quad must cover the picture's rounded bounds, not the card's half-pixel rect, so that
    // picture pixels and screen pixels coincide.
    vec2 lo(1e9f), hi(-1e9f);
    for (uint32_t i = 0; i < 6; ++i) {
        lo = glm::min(lo, l.vertices[l.commands[1].firstVertex + i].position);
        hi = glm::max(hi, l.vertices[l.commands[1].firstVertex + i].position);
    }
    EXPECT_EQ(lo, vec2(150, 100));
    EXPECT_EQ(hi, vec2(351, 251));

    card.gameObject().getComponent<CachedGroup>()->setEnabled(false);
    EXPECT_TRUE(build().pictures.empty()) << "switched off, the group draws straight again";
}

// The 40-unit inset is 20 pixels. One rect is narrowed by 20 on the left and right, the other
// shortened by 20 at the top and bottom; together they form a cross that leaves out the four
// corner squares, where a rounded card would show what lies behind.
TEST_F(UiDrawListTest, AnOpaqueCoverHidesItsRectLessItsCornersAndOnlyWhileDrawnOpaque) {
    Image& card = image(root(), "Card", {0, 0}, {400, 300}, {100, 200});
    SceneCover& cover = card.gameObject().addComponent<SceneCover>();
    cover.setInset(40);
    auto covers = [&] {
        std::vector<Rect> out;
        collectSceneCovers(tw.world, out);
        return out;
    };
    const std::vector<Rect> two = covers();  // half scale: (50, 100)-(250, 250) pixels
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ((std::array{two[0].x, two[0].y, two[0].width, two[0].height}), (std::array{70.f, 100.f, 160.f, 150.f}));
    EXPECT_EQ((std::array{two[1].x, two[1].y, two[1].width, two[1].height}), (std::array{50.f, 120.f, 200.f, 110.f}));

    // Each case makes one change that must remove the cover, then takes it back. The check after
    // undo shows that this change alone was the cause and that the next case starts from an opaque
    // card.
    struct Case {
        const char* what;
        std::function<void()> change, undo;
    };
    // The group sits on the root, so its fading reaches the card by inheritance.
    CanvasGroup& group = root().addComponent<CanvasGroup>();
    const Case cases[] = {
        {"see-through", [&] { card.setAlpha(0.96f); }, [&] { card.setAlpha(1); }},
        {"a group fading it", [&] { group.setAlpha(0.5f); }, [&] { group.setAlpha(1); }},
        {"pressed and tinted see-through", [&] { card.setTint(Color(1, 1, 1, 0.5f)); }, [&] { card.setTint(Color(1, 1, 1, 1)); }},
        {"turned", [&] { card.transform().setLocalEulerAngles({0, 0, 10}); }, [&] { card.transform().setLocalEulerAngles({0, 0, 0}); }},
        {"hidden", [&] { card.gameObject().setActive(false); }, [&] { card.gameObject().setActive(true); }},
        {"its graphic off", [&] { card.setEnabled(false); }, [&] { card.setEnabled(true); }},
        {"the cover off", [&] { cover.setEnabled(false); }, [&] { cover.setEnabled(true); }},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_TRUE(covers().empty()) << c.what;
        c.undo();
        EXPECT_EQ(covers().size(), 2u) << c.what << ", undone";
    }
}

// The odd size, fractional offset and half scale put the text's rect off the pixel grid, so the
// rounding is really exercised.
TEST_F(UiDrawListTest, TextIsSnappedToWholePixels) {
    GameObject& o = addUiChild(root(), "Caption");
    rectOf(o).place({0.5f, 0.5f}, {501, 101}, {0.3f, 0.7f});
    o.addComponent<Text>("Stage 7");
    UiDrawList l = build();
    ASSERT_FALSE(l.vertices.empty());
    for (const UiDrawVertex& v : l.vertices) EXPECT_EQ(v.position, glm::round(v.position));
    EXPECT_EQ(l.commands[0].texture, tw.world.service<FontLibrary>()->atlasTexture());
}

/// Records what it was handed and moves every vertex 10 units right.
class ShiftRight : public VertexModifier {
public:
    void modifyVertices(UiVertexList& v) override {
        ++calls;
        seen = v.size();
        for (UiVertex& x : v) x.position.x += 10;
    }
    int calls = 0;
    size_t seen = 0;
};

// A hook runs when its graphic rebuilds, not on every build, so the call count reveals rebuilds.
// Adding the hook, changing the text and changing the colour each cause one; an idle build causes
// none.
TEST_F(UiDrawListTest, AVertexHookSeesTheTextTrianglesOnEachRebuildAndItsChangesAreDrawn) {
    GameObject& o = addUiChild(root(), "Coins");
    rectOf(o).place({0, 0}, {600, 100});
    Text& text = o.addComponent<Text>("120");
    // Left alignment keeps the first digit in place when "120" becomes "1200", which lets the last
    // check compare its position with the one measured before the hook was added.
    text.setAlignment(TextAnchor::LowerLeft);
    UiDrawList before = build();
    ShiftRight& hook = o.addComponent<ShiftRight>();
    UiDrawList after = build();
    EXPECT_EQ(hook.calls, 1);
    EXPECT_EQ(hook.seen, 3u * 6) << "three digits, two triangles each";
    ASSERT_EQ(after.vertices.size(), before.vertices.size());
    EXPECT_EQ(after.vertices[0].position.x - before.vertices[0].position.x, 5) << "10 units at half scale";

    build();
    EXPECT_EQ(hook.calls, 1) << "nothing changed: no rebuild";
    text.setText("1200");
    build();
    EXPECT_EQ(hook.calls, 2);
    EXPECT_EQ(hook.seen, 4u * 6);
    text.setColor(Color::hex(0xffd54a));
    build();
    EXPECT_EQ(hook.calls, 3) << "a colour change rebuilds too";
    hook.setEnabled(false);
    EXPECT_EQ(build().vertices[0].position.x, before.vertices[0].position.x) << "disabling the hook undoes it";
}

// Twelve copies and the text itself make thirteen times the vertices. Copies come first, so the
// list begins with the outline's colour and ends with the text's.
TEST_F(UiDrawListTest, ACircleOutlineCopiesTheTrianglesRoundACircleUnderThem) {
    GameObject& o = addUiChild(root(), "Banner");
    rectOf(o).place({0.5f, 0.5f}, {800, 200});
    Text& text = o.addComponent<Text>("Excellent");
    text.setColor(Color::hex(0xffffff));
    // This counts vertices, not characters, and must be taken before the outline is added.
    const size_t glyphs = build().vertices.size();
    CircleOutline& outline = o.addComponent<CircleOutline>();
    outline.m_EffectColor = Color::hex(0xe0527a);
    outline.m_EffectDistance = 8;
    outline.m_nEffectNumber = 12;
    UiDrawList l = build();
    ASSERT_EQ(l.vertices.size(), glyphs * 13);
    EXPECT_EQ(l.vertices[0].color, Color32::from(Color::hex(0xe0527a)));
    EXPECT_EQ(l.vertices.back().color, Color32::from(Color::hex(0xffffff)));
    // The first copy is moved 8 units (4 pixels) right of the glyph it copies.
    const vec2 d = l.vertices[0].position - l.vertices[12 * glyphs].position;
    // Index 12 x glyphs is the first vertex of the text itself, and index 0 is the same vertex in
    // the copy at angle zero, so the difference is the pure displacement.
    EXPECT_NEAR(d.x, 4, 1e-3f);
    EXPECT_NEAR(d.y, 0, 1e-3f);
    outline.m_nEffectNumber = 4;
    // The settings are plain fields, so after writing one the test calls refresh() before building
    // again. Four copies and the text give the factor of five.
    outline.refresh();
    EXPECT_EQ(build().vertices.size(), glyphs * 5) << "a setting change reaches the draw list";
}

}  // namespace
}  // namespace tumble::ui
