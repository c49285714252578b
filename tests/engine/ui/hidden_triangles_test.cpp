// What an opaque card hides of what is drawn under it is left out of the draw list: cut
// exactly along the card's rect, interpolated along the cut, and only under it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/hidden_triangles.h"
#include "engine/ui/scene_cover.h"
#include "engine/ui/ui_draw_list.h"
#include "tests/engine/ui/ui_fixture.h"

namespace tumble::ui {
namespace {

// The uv is a fixed function of position, so a vertex made by a cut can be checked without knowing
// where the cut fell: its uv must still equal its position / 100.
UiDrawVertex vtx(vec2 p, Color32 c = {}) { return {p, p / vec2(100), c}; }

/// A quad (two triangles) from lo to hi whose uvs are its positions / 100.
void quad(UiDrawList& l, vec2 lo, vec2 hi, std::shared_ptr<Texture> tex = nullptr, Color32 c = {}) {
    // Taken before the vertices are added, so that the command's range starts at this quad.
    const auto first = static_cast<std::uint32_t>(l.vertices.size());
    for (vec2 p : {lo, vec2(hi.x, lo.y), hi, lo, hi, vec2(lo.x, hi.y)}) l.vertices.push_back(vtx(p, c));
    l.commands.push_back({std::move(tex), std::nullopt, first, 6});
}

// Half the length of the cross product of two edges; the absolute value makes winding irrelevant.
// The pointer must have three consecutive vertices behind it.
float area(const UiDrawVertex* t) {
    const vec2 a = t[1].position - t[0].position, b = t[2].position - t[0].position;
    return std::abs(a.x * b.y - a.y * b.x) / 2;
}

float commandArea(const UiDrawList& l, const UiDrawCommand& c) {
    float sum = 0;
    for (std::uint32_t i = c.firstVertex; i < c.firstVertex + c.vertexCount; i += 3) sum += area(&l.vertices[i]);
    return sum;
}

// The kept area is the backdrop's 10000 less the overlap. The card over the edge spans x from -10
// to 30, so 30 of its 40 units count and 30 x 50 = 1500 is cut; the card beside it starts at 120
// and overlaps nothing.
TEST(HiddenTriangles, WhatIsUnderACoverIsCutAwayExactlyAndWhatIsOverItIsKept) {
    struct Case {
        const char* what;
        UiRect cover;
        float keptArea;
    } cases[] = {
        {"a card in the middle", {20, 30, 40, 50}, 100 * 100 - 40 * 50},
        {"a card over one edge", {-10, 30, 40, 50}, 100 * 100 - 30 * 50},
        {"a card over all of it", {-1, -1, 102, 102}, 0},
        {"a card beside it", {120, 30, 40, 50}, 100 * 100},
    };
    for (const Case& c : cases) {
        UiDrawList l;
        quad(l, {0, 0}, {100, 100});  // the backdrop, under the card
        // A cover records how many vertices existed when it was drawn. Those below that index,
        // here the first six, lie under it and may be cut; the quad added next lies over it and
        // may not, even where the rects overlap.
        l.covers.push_back({c.cover, static_cast<std::uint32_t>(l.vertices.size())});
        quad(l, {10, 10}, {90, 90});  // drawn over the card: never cut
        dropHiddenTriangles(l);
        const UiDrawCommand& over = l.commands.back();
        EXPECT_EQ(over.vertexCount, 6u) << c.what;
        EXPECT_FLOAT_EQ(commandArea(l, over), 80 * 80) << c.what;
        if (c.keptArea == 0) {
            // An empty command must not remain, so the quad over the card is the sole one left and
            // there is nothing under it to check.
            EXPECT_EQ(l.commands.size(), 1u) << c.what << ": the hidden command is dropped";
            continue;
        }
        ASSERT_EQ(l.commands.size(), 2u) << c.what;
        const UiDrawCommand& under = l.commands.front();
        EXPECT_NEAR(commandArea(l, under), c.keptArea, 1e-2f) << c.what;
        for (std::uint32_t i = under.firstVertex; i < under.firstVertex + under.vertexCount; ++i) {
            const UiDrawVertex& v = l.vertices[i];
            EXPECT_LT(glm::distance(v.uv, v.position / vec2(100)), 1e-6f) << c.what << ": uvs follow the cut";
        }
        // The area alone would not show which part was removed. Testing the centre of each
        // remaining triangle confirms that the kept pieces lie outside the card.
        for (std::uint32_t i = under.firstVertex; i < under.firstVertex + under.vertexCount; i += 3) {
            const vec2 centre = (l.vertices[i].position + l.vertices[i + 1].position + l.vertices[i + 2].position) / 3.0f;
            EXPECT_FALSE(c.cover.contains(centre)) << c.what << ": a piece under the card at " << centre.x << ", " << centre.y;
        }
    }
}

// The corners have different colours. The large triangle merely crosses the cover and must stay
// uncut, while the small one, within 40 to 45 on both axes, fits inside the cover's 30 to 50 and
// goes.
TEST(HiddenTriangles, AShadedTriangleIsCutOnlyWhenWhollyHidden) {
    UiDrawList l;
    const std::uint32_t first = 0;
    l.vertices = {vtx({0, 0}, {255, 0, 0, 255}), vtx({100, 0}, {0, 255, 0, 255}), vtx({0, 100}, {0, 0, 255, 255}),
                  vtx({40, 40}, {255, 0, 0, 255}), vtx({45, 40}, {0, 255, 0, 255}), vtx({40, 45}, {0, 0, 255, 255})};
    l.commands.push_back({nullptr, std::nullopt, first, 6});
    // An index of 6 puts both triangles under the cover.
    l.covers.push_back({{30, 30, 20, 20}, 6});
    dropHiddenTriangles(l);
    ASSERT_EQ(l.vertices.size(), 3u) << "the small one is gone, the big one kept whole";
    EXPECT_EQ(l.vertices[1].position, vec2(100, 0));
    EXPECT_EQ(l.vertices[1].color, (Color32{0, 255, 0, 255}));
}

class HiddenUnderCardTest : public test::UiFixture {
protected:
    HiddenUnderCardTest() : UiFixture(540, 960) {}
};

// The whole path at half scale: building the list gathers the covers and cuts the backdrop, while
// the card and its badge, drawn afterwards, stay whole.
TEST_F(HiddenUnderCardTest, TheBackdropUnderAnOpaqueCardIsNotDrawnThereAndTheCardItselfIs) {
    Image& dim = panel(root(), "Dim");
    dim.setColor(Color(0, 0, 0, 0.35f));
    Image& card = image(root(), "Card", {0.5f, 0.5f}, {600, 800});
    card.gameObject().addComponent<SceneCover>().setInset(40);
    image(card.gameObject(), "Badge", {0.5f, 0.5f}, {100, 100});
    UiDrawList l;
    buildDrawList(tw.world, l);
    ASSERT_EQ(l.covers.size(), 2u);
    ASSERT_EQ(l.commands.size(), 1u) << "plain colours, one command";
    const UiDrawCommand& c = l.commands.front();
    // Counting back from the end works because the backdrop's vertex count after cutting is not
    // known in advance, whereas the two uncut quads take exactly twelve. It relies on the single
    // command starting at vertex 0.
    const std::uint32_t cardFirst = c.vertexCount - 12;  // the card's and the badge's quads come last
    float dimArea = 0;
    for (std::uint32_t i = c.firstVertex; i < cardFirst; i += 3) dimArea += area(&l.vertices[i]);
    // The card is 300 x 400 pixels; its rect less the corners' 20 and a rim of 2 is hidden.
    const float hidden = (300 - 40 - 4) * (400 - 4) + 2 * 20 * (400 - 40 - 4);
    // The two cover rects overlap, so the hidden area is the narrow one, 256 x 396, plus two side
    // strips of 20 x 356: 115616 of the backdrop's 518400 square pixels.
    EXPECT_NEAR(dimArea, 540 * 960 - hidden, 1.0f);
    float cardArea = 0;
    for (std::uint32_t i = cardFirst; i < c.vertexCount; i += 3) cardArea += area(&l.vertices[i]);
    EXPECT_FLOAT_EQ(cardArea, 300 * 400 + 50 * 50);

    card.setAlpha(0.9f);  // see-through: it hides nothing
    // The list is reused, and building replaces its contents: 18 vertices are three uncut quads.
    buildDrawList(tw.world, l);
    EXPECT_TRUE(l.covers.empty());
    EXPECT_EQ(l.vertices.size(), 18u);
}

}  // namespace
}  // namespace tumble::ui
