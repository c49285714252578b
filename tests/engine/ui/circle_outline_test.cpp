/*
 * Checks the outline effect by passing it hand-made triangles and examining the returned list.
 * Displaced, recoloured copies come first and the source triangles last, so that the graphic is
 * drawn over its outline. The tests cover the ring's geometry, the alpha arithmetic and the
 * settings that must leave the list unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/ui/circle_outline.h"
#include "engine/ui/image.h"
#include "tests/engine/ui/ui_fixture.h"

namespace tumble::ui {
namespace {

/// One triangle with distinct corners and an alpha of its own.
UiVertexList triangle(std::uint8_t alpha = 255) {
    UiVertexList v(3);
    v[0].position = {0, 0, 0};
    v[1].position = {10, 0, 0};
    v[2].position = {0, 10, 0};
    for (auto& x : v) x.color = {200, 100, 50, alpha};
    return v;
}

class UiCircleOutline : public test::UiFixture {
protected:
    CircleOutline& outline = addUiChild(root(), "Text").addComponent<CircleOutline>();
};

// Copy i is displaced by one unit at i x 18 degrees. Twenty copies of three vertices fill indices
// 0 to 59, so the graphic starts at 60.
TEST_F(UiCircleOutline, TheDefaultsMakeTwentyHalfBlackCopiesRoundTheRingThenTheGraphic) {
    const UiVertexList source = triangle();
    UiVertexList v = source;
    outline.ModifyVertices(v);
    ASSERT_EQ(v.size(), 21u * 3);
    for (int i = 0; i < 20; ++i) {
        const float theta = static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / 20.0f;
        for (int k = 0; k < 3; ++k) {
            const UiVertex& c = v[i * 3 + k];
            EXPECT_NEAR(c.position.x - source[k].position.x, std::cos(theta), 1e-5f) << i;
            EXPECT_NEAR(c.position.y - source[k].position.y, std::sin(theta), 1e-5f) << i;
            EXPECT_EQ(c.color, (Color32{0, 0, 0, 128})) << i;
            EXPECT_EQ(c.uv0, source[k].uv0);
        }
    }
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(v[60 + k].position, source[k].position) << "the graphic itself comes last, untouched";
        EXPECT_EQ(v[60 + k].color, source[k].color);
    }
}

// When asked, the two alphas multiply: 128/255 x 100 gives 50. An outline alpha of 2 is limited to
// 255, and without the flag a fully transparent vertex still gets an outline of 128.
TEST_F(UiCircleOutline, TheOutlineAlphaFollowsEachVertexsOwnWhenAsked) {
    struct Case {
        float outlineAlpha;
        std::uint8_t vertexAlpha;
        bool useGraphicAlpha;
        std::uint8_t expected;
    } cases[] = {
        {128 / 255.0f, 255, true, 128}, {128 / 255.0f, 0, true, 0},   {1, 100, true, 100},
        {128 / 255.0f, 100, true, 50},  {128 / 255.0f, 0, false, 128}, {2, 255, true, 255},
    };
    for (const Case& c : cases) {
        outline.m_EffectColor = Color(1, 0, 0, c.outlineAlpha);
        outline.m_UseGraphicAlpha = c.useGraphicAlpha;
        outline.m_nEffectNumber = 3;
        UiVertexList v = triangle(c.vertexAlpha);
        outline.ModifyVertices(v);
        EXPECT_EQ(v[0].color.a, c.expected) << c.outlineAlpha << " x " << int(c.vertexAlpha);
        // The last vertex belongs to the graphic, whose own alpha must survive.
        EXPECT_EQ(v.back().color.a, c.vertexAlpha);
    }
}

// Zero and negative counts both mean no copies. Count 20 is restored before disabling, so the
// unchanged size can then be due only to the disabled state.
TEST_F(UiCircleOutline, NoCopiesOrADisabledEffectLeaveTheGraphicAlone) {
    for (int n : {0, -4}) {
        outline.m_nEffectNumber = n;
        UiVertexList v = triangle();
        outline.modifyVertices(v);
        EXPECT_EQ(v.size(), 3u) << n;
    }
    outline.m_nEffectNumber = 20;
    outline.setEnabled(false);
    UiVertexList v = triangle();
    outline.modifyVertices(v);
    EXPECT_EQ(v.size(), 3u);
}

}  // namespace
}  // namespace tumble::ui
