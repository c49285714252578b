/*
 * Checks which items a camera draws and in what order, then how the shadow map of a directional
 * light is fitted. The ordering test feeds hand-placed unit boxes to drawOrder and reads back
 * their indices. The shadow tests build caster and receiver boxes, ask for a fit and push points
 * through its viewProjection, where the map covers -1 to 1 on each axis. They compare that clip
 * position directly, without dividing by w, which holds for an orthographic projection.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/draw_order.h"
#include "engine/render/material.h"
#include "engine/render/shadow_fit.h"
#include "tests/support/test_world.h"

namespace tumble {
namespace {

TEST(RenderOrder, OpaqueNearestFirstThenTransparentBySortingOrderFarthestFirstAndUnseenDropped) {
    test::TestWorld tw;
    GameObject& o = tw.world.createObject("cam");
    o.transform().setLocalPosition({0, 0, -20});
    Camera& cam = o.addComponent<Camera>();
    Material opaque, glass;
    glass.setTransparent(true);
    // Builds a unit box centred on (x, 0, z). The item keeps only a pointer to its material, so
    // the materials have to outlive the items.
    auto at = [](float z, const Material& m, int order = 0, float x = 0) {
        DrawItem d;
        d.material = &m;
        d.worldBounds = Bounds(vec3(x - 0.5f, -0.5f, z - 0.5f), vec3(x + 0.5f, 0.5f, z + 0.5f));
        d.sortingOrder = order;
        return d;
    };
    std::vector<DrawItem> items = {
        at(5, glass),          // 0
        at(8, opaque),         // 1
        at(0, glass),          // 2
        at(2, opaque),         // 3
        at(10, glass, -1),     // 4: drawn before the other glass whatever its distance
        at(3, opaque, 0, 90),  // 5: far off to the side, out of view
        at(-30, opaque),       // 6: behind the camera
    };
    // The result points into items, so that vector must not grow or move until the indices have
    // been read back.
    std::vector<const DrawItem*> order = drawOrder(items, cam);
    std::vector<size_t> got;
    // Subtracting the start of the array turns each pointer back into the index noted beside the
    // item.
    for (const DrawItem* d : order) got.push_back(static_cast<size_t>(d - items.data()));
    // From z = -20 the opaque boxes are 22 and 28 away, giving 3 then 1. Glass with sorting order
    // -1 comes next, then the glass 25 away before the glass 20 away.
    EXPECT_EQ(got, (std::vector<size_t>{3, 1, 4, 0, 2}));
}

TEST(RenderShadowFit, MapCoversCastersAndReceiversFromAnyLightDirection) {
    const Bounds casters(vec3(-6, -4, -2), vec3(7, 12, 2));
    const Bounds receivers(vec3(-12, -20, -4), vec3(12, 20, 5));
    // The directions are not all unit length, and one points straight down, where a view basis
    // built from a y-up vector would collapse.
    for (vec3 dir : {vec3(0.3f, -0.55f, 0.78f), vec3(0, -1, 0), vec3(0, 0, 1), vec3(-0.7f, -0.1f, 0.2f)}) {
        ShadowFit fit = fitDirectionalShadow(dir, casters, receivers, 512, 0.4f);
        ASSERT_GT(fit.worldSize, 0);
        EXPECT_NEAR(fit.texelSize * 512, fit.worldSize, 1e-4f);
        for (int i = 0; i < 8; ++i) {
            auto corner = [&](const Bounds& b) {
                // Each bit of i picks max or min on one axis: i = 5 is binary 101, so it gives
                // max.x, min.y, max.z.
                return vec3(i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z);
            };
            vec4 c = fit.viewProjection * vec4(corner(casters), 1);
            EXPECT_TRUE(std::abs(c.x) <= 1 && std::abs(c.y) <= 1 && std::abs(c.z) <= 1)
                << "caster corner " << i << " outside the map for light " << dir.x << "," << dir.y << "," << dir.z;
            // Receivers are held to the depth range only; sideways they may reach past the map,
            // since only casters must fit there.
            EXPECT_LE(std::abs((fit.viewProjection * vec4(corner(receivers), 1)).z), 1)
                << "receiver corner " << i << " outside the depth range";
        }
        // Nearer the light means smaller depth: the map stores the nearest caster.
        vec3 mid = casters.center();
        // dir is the way the light travels, so mid - dir is one step back towards the light.
        EXPECT_LT((fit.viewProjection * vec4(mid - dir, 1)).z, (fit.viewProjection * vec4(mid + dir, 1)).z);
    }
}

// A caster off to the side of everything drawn (a figure filmed for a portrait far away)
// neither stretches the map nor gets drawn into it; one behind the receivers casts nothing.
TEST(RenderShadowFit, TheMapReachesOnlyWhereReceiversAre) {
    const vec3 dir = glm::normalize(vec3(0.3f, -0.55f, 0.78f));
    const Bounds wall(vec3(-12, -20, 4), vec3(12, 20, 5));
    const Bounds over(vec3(-2, -2, -1), vec3(2, 2, 1)), aside(vec3(95, -2, -1), vec3(105, 3, 1)),
        behind(vec3(-2, -2, 30), vec3(2, 2, 31));
    // The light moves towards +z, so a shadow from z = 0 reaches the wall at 4 to 5. It drifts
    // only about 0.38 in x per unit of z, so the box at x = 95 misses a wall ending at 12, and the
    // box at z = 30 is already past it.
    EXPECT_TRUE(mayShadow(dir, over, wall));
    EXPECT_FALSE(mayShadow(dir, aside, wall));
    EXPECT_FALSE(mayShadow(dir, behind, wall));
    EXPECT_FALSE(mayShadow(dir, over, Bounds()));

    Bounds both = over;
    both.encapsulate(aside);
    const ShadowFit fit = fitDirectionalShadow(dir, both, wall, 512, 0.4f);
    // The combined casters run from x = -2 to 105, so a map fitted to them alone would be far
    // wider than 40.
    EXPECT_LT(fit.worldSize, 40) << "the square ends with the wall, short of the caster far off to the side";
    for (int i = 0; i < 8; ++i) {
        vec3 corner(i & 1 ? over.max.x : over.min.x, i & 2 ? over.max.y : over.min.y, i & 4 ? over.max.z : over.min.z);
        vec4 c = fit.viewProjection * vec4(corner, 1);
        EXPECT_TRUE(std::abs(c.x) <= 1 && std::abs(c.y) <= 1 && std::abs(c.z) <= 1) << "corner " << i;
    }
}

TEST(RenderShadowFit, CastersMovingALittleMoveTheirShadowInWholeTexels) {
    const vec3 dir = glm::normalize(vec3(0.3f, -0.55f, 0.78f));
    const Bounds receivers(vec3(-12, -20, 4), vec3(12, 20, 5));
    const vec3 fixedPoint(1.3f, 2.7f, 4.5f);
    // Returns the map's size and where a still world point falls within its texel. Clip -1 to 1
    // becomes 0 to 512: clip 0.1 gives 0.55 * 512 = 281.6, so the phase is 0.6. If the phase
    // drifted as casters moved, shadow edges would shimmer.
    auto texelPhase = [&](float shift) {
        Bounds casters(vec3(-5 + shift, -3, -2), vec3(6 + shift, 9, 2));
        ShadowFit fit = fitDirectionalShadow(dir, casters, receivers, 512, 0.4f);
        vec4 c = fit.viewProjection * vec4(fixedPoint, 1);
        vec2 texel = (vec2(c) * 0.5f + 0.5f) * 512.0f;
        return std::pair{fit.worldSize, texel - glm::floor(texel)};
    };
    auto [size0, phase0] = texelPhase(0);
    for (float shift : {0.01f, 0.05f, 0.13f}) {
        auto [size, phase] = texelPhase(shift);
        // The size must match exactly, because a different texel size would make the two phases
        // incomparable.
        ASSERT_EQ(size, size0) << "a small move keeps the map's size";
        EXPECT_NEAR(phase.x, phase0.x, 1e-2f) << "a still point stays at the same place within its texel";
        EXPECT_NEAR(phase.y, phase0.y, 1e-2f);
    }
}

TEST(RenderShadowFit, SofterShadowsUseCoarserMaps) {
    struct Case {
        float worldSize, softness;
        int max, expected;
    };
    // Texels may be at most a quarter of the softness wide. For 40 and 0.45 that is 40 / 0.1125 =
    // 355.6, and the next multiple of 32 is 384. Zero softness takes the maximum, and the tiny map
    // needs about 9 texels but gets 64.
    for (const Case& c : {Case{40, 0.45f, 1024, 384}, Case{40, 0.2f, 1024, 800}, Case{40, 2.0f, 1024, 96},
                          Case{40, 0.2f, 512, 512}, Case{40, 0, 2048, 2048}, Case{1, 0.45f, 1024, 64}}) {
        int size = shadowMapSize(c.worldSize, c.softness, c.max);
        EXPECT_EQ(size, c.expected) << "softness " << c.softness << " max " << c.max;
        // Sizes that hit the maximum are left out, as the cap can force coarser texels: 40 / 512
        // is 0.078, above 0.2 / 4 = 0.05.
        if (c.softness > 0 && size < c.max) {
            EXPECT_LE(c.worldSize / size, c.softness / 4) << "texels fine enough";
        }
    }
}

}  // namespace
}  // namespace tumble
