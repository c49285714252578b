/*
 * Checks the geometry that lines and sprites build on the CPU. For lines, buildStrip is called
 * directly with an eye position, then collectDraws shows when an item appears and which matrix and
 * blending it carries. For sprites, the quad's size, uvs and winding are read from mesh() after
 * each setter.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/test_world.h"

namespace tumble {
namespace {

TEST(RenderLine, StripFacesTheEyeWithWidthsAndColoursBlendingAlongIt) {
    LineRenderer line;
    line.setPositions({{0, 0, 0}, {3, 0, 0}, {4, 0, 0}});
    line.setWidths(1.0f, 0.2f);
    line.setColors(Color(1, 0, 0), Color(0, 0, 1, 0.5f));
    struct Case {
        vec3 eye;
        vec3 across;  // the strip must spread along this axis
    };
    // The line runs along x. Seen from -z the strip must spread along y, and seen from above along
    // z.
    for (const Case& c : {Case{{2, 0, -10}, {0, 1, 0}}, Case{{2, 10, 0}, {0, 0, 1}}}) {
        Mesh m;
        line.buildStrip(c.eye, m);
        // Two vertices per position make 6, and two triangles for each of the two segments make 4.
        ASSERT_EQ(m.vertexCount(), 6u);
        ASSERT_EQ(m.triangleCount(), 4u);
        // Blending goes by distance, not by index: the middle point is 3 of 4 units along, so 0.75
        // rather than 0.5.
        const float along[] = {0, 0.75f, 1};  // fraction of the length at each position
        for (size_t i = 0; i < 3; ++i) {
            vec3 left = m.positions()[2 * i], right = m.positions()[2 * i + 1];
            vec3 gap = right - left;
            // At the middle point the width is 1 - 0.8 * 0.75 = 0.4, and the alpha checked below
            // is 1 - 0.5 * 0.75 = 0.625.
            EXPECT_NEAR(glm::length(gap), 1.0f + (0.2f - 1.0f) * along[i], 1e-5f) << "width at " << i;
            // The absolute value accepts either side as left.
            EXPECT_NEAR(std::abs(glm::dot(glm::normalize(gap), c.across)), 1, 1e-5f) << "across the view at " << i;
            EXPECT_EQ((left + right) * 0.5f, line.positions()[i]) << "centred on the line";
            Color col = m.colors()[2 * i];
            EXPECT_NEAR(col.r, 1 - along[i], 1e-5f);
            EXPECT_NEAR(col.a, 1 - 0.5f * along[i], 1e-5f);
        }
    }
}

TEST(RenderLine, PositionCountResizesKeepingTheLineAndShortLinesDrawNothing) {
    test::TestWorld tw;
    Camera& cam = tw.world.createObject("cam").addComponent<Camera>();
    GameObject& o = tw.world.createObject("line");
    o.transform().setLocalPosition({0, 5, 0});
    LineRenderer& line = o.addComponent<LineRenderer>();
    line.setPositionCount(1);
    line.setPosition(0, {1, 2, 3});
    std::vector<DrawItem> items;
    line.collectDraws(cam, items);
    EXPECT_TRUE(items.empty()) << "one point is no line";

    line.setPositionCount(3);
    EXPECT_EQ(line.position(0), vec3(1, 2, 3));
    EXPECT_EQ(line.position(2), vec3(1, 2, 3)) << "new positions repeat the last";
    line.setPosition(2, {5, 2, 3});
    line.collectDraws(cam, items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].model, mat4(1)) << "world-space positions";
    EXPECT_FALSE(items[0].material->transparent());
    EXPECT_FALSE(items[0].castShadows);

    line.setUseWorldSpace(false);
    // Only the end colour has alpha below 1, which is enough to turn the whole line's material
    // transparent.
    line.setColors(Color(), Color(1, 1, 1, 0.5f));
    // collectDraws appends, so the earlier item must go before counting again.
    items.clear();
    line.collectDraws(cam, items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].model, o.transform().localToWorldMatrix()) << "local positions follow the object";
    // The object sits at y = 5 and the points at local y = 2, so the centre is near 7; the
    // tolerance leaves room for the strip's width.
    EXPECT_NEAR(items[0].worldBounds.center().y, 7, 0.2f);
    EXPECT_TRUE(items[0].material->transparent()) << "a see-through end blends";
}

TEST(RenderSprite, SizeComesFromTheTextureAndFlipMirrorsTheUvs) {
    auto tex = Texture::fromPixels(64, 32, std::vector<std::uint8_t>(64 * 32 * 4, 255));
    SpriteRenderer sprite(tex);
    // These sizes imply 100 pixels per unit by default: 64 / 100 = 0.64. At 32 pixels per unit, 64
    // x 32 becomes 2 x 1.
    EXPECT_EQ(sprite.size(), vec2(0.64f, 0.32f));
    sprite.setPixelsPerUnit(32);
    EXPECT_EQ(sprite.size(), vec2(2, 1));

    // Finds the corner by the signs of its position, so vertex order does not matter. It fetches
    // mesh() on every call and so sees the latest flip; (-1, -1) means no corner matched and
    // equals no expected uv.
    auto uvAt = [&](float x, float y) {  // uv of the corner at the sign of (x, y)
        const Mesh& m = sprite.mesh();
        for (size_t k = 0; k < m.vertexCount(); ++k)
            if ((m.positions()[k].x > 0) == (x > 0) && (m.positions()[k].y > 0) == (y > 0)) return m.uvs()[k];
        return vec2(-1);
    };
    EXPECT_EQ(uvAt(-1, -1), vec2(0, 0));
    EXPECT_EQ(uvAt(1, 1), vec2(1, 1));
    sprite.setFlipX(true);
    EXPECT_EQ(uvAt(-1, -1), vec2(1, 0)) << "flipX: the left edge shows the texture's right";
    EXPECT_EQ(uvAt(1, 1), vec2(0, 1));
    sprite.setFlipY(true);
    EXPECT_EQ(uvAt(-1, -1), vec2(1, 1));

    const Mesh& m = sprite.mesh();
    const auto& p = m.positions();
    for (size_t t = 0; t < m.indices().size(); t += 3) {
        // Both flips are on by now, and the cross product of each triangle's edges must still
        // point to -z: mirroring changes uvs, not the side that faces front.
        vec3 face = glm::cross(p[m.indices()[t + 1]] - p[m.indices()[t]], p[m.indices()[t + 2]] - p[m.indices()[t]]);
        EXPECT_LT(face.z, 0) << "the front faces the camera (-z)";
    }
}

}  // namespace
}  // namespace tumble
