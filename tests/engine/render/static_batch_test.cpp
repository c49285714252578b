// A still figure drawn merged: one draw per shared material, from the parts as they stand
// when drawn, with the same picture; what cannot be merged keeps its own draw.
#include <gtest/gtest.h>

#include <cstdlib>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/static_batch.h"
#include "tests/engine/render/render_window_fixture.h"
#include "tests/support/test_world.h"

namespace tumble {
namespace {

/// A root with parts: three of material A (one mirrored), two of B (one on a layer the
/// viewer does not see), one of C alone and one transparent of A.
struct Figure {
    // The root is moved and turned so that local and world positions differ; a merge that left out
    // the root's transform would miss the positions checked below.
    explicit Figure(World& world) : root(world.createObject("figure")) {
        root.transform().setLocalPosition({1, 2, 3});
        root.transform().setLocalEulerAngles({0, 30, 0});
        transparent->setTransparent(true);
        // Clears only bit 5, the layer given to "hidden" below, so the viewer sees every other
        // layer.
        viewer.setCullingMask(~(1u << 5));
        a1 = &part("a1", a, {0, 1, 0});
        a2 = &part("a2", a, {0, -1, 0});
        a2->transform().setLocalScale({2, 1, 1});
        // A negative scale on one axis turns the triangles' winding round, so this part shares
        // material A and still has to stay out of the merge.
        part("mirrored", a, {1, 0, 0}).transform().setLocalScale({-1, 1, 1});
        part("b1", b, {0, 0, 1});
        part("b2", b, {0, 0, -1});
        part("hidden", b, {0, 2, 0}).gameObject().setLayer(5);
        part("alone", c, {2, 0, 0});
        part("glass", transparent, {-2, 0, 0});
        batch = &root.addChild("batch").addComponent<StaticBatch>();
    }
    MeshRenderer& part(const char* name, std::shared_ptr<Material> m, vec3 at) {
        GameObject& o = root.addChild(name);
        o.transform().setLocalPosition(at);
        return o.addComponent<MeshRenderer>(makeBox(vec3(0.5f)), std::move(m));
    }
    // Names come in the order the parts were added, which the comparison in the first test relies
    // on.
    std::vector<std::string> enabledParts() {
        std::vector<std::string> on;
        for (MeshRenderer* r : root.getComponentsInChildren<MeshRenderer>())
            if (r->enabled()) on.push_back(r->gameObject().name());
        return on;
    }

    GameObject& root;
    std::shared_ptr<Material> a = std::make_shared<Material>(Color(1, 0, 0)), b = std::make_shared<Material>(Color(0, 1, 0)),
                              c = std::make_shared<Material>(Color(0, 0, 1)), transparent = std::make_shared<Material>();
    // Members initialise in declaration order, so root has to stay above this line, whose
    // initialiser adds a child to it.
    Camera& viewer = root.addChild("viewer").addComponent<Camera>();
    MeshRenderer* a1 = nullptr;
    MeshRenderer* a2 = nullptr;
    StaticBatch* batch = nullptr;
};

TEST(StaticBatch, MergesThePartsThatShareAMaterialInWorldSpaceAndGivesThemBack) {
    test::TestWorld w;
    Figure f(w.world);
    f.batch->capture(f.root, f.viewer);
    EXPECT_EQ(f.batch->partsCaptured(), 4u) << "a1, a2, b1, b2";
    // Capture switches off the renderers it takes, or they would be drawn twice. The other four of
    // the eight stay on, "alone" because no other part uses material C.
    EXPECT_EQ(f.enabledParts(), (std::vector<std::string>{"mirrored", "hidden", "alone", "glass"}));

    // Moved after the capture, before the draw: the merged mesh shows it where it is drawn.
    f.a1->transform().setLocalPosition({0, 3, 0});
    std::vector<DrawItem> items;
    f.batch->collectDraws(f.viewer, items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].material, f.a.get());
    EXPECT_EQ(items[1].material, f.b.get());
    // The vertices are already in world space, so any other model matrix would move them a second
    // time.
    EXPECT_EQ(items[0].model, mat4(1));
    const Mesh& merged = *items[0].mesh;
    const Mesh& box = *f.a1->mesh();
    ASSERT_EQ(merged.vertexCount(), 2 * box.vertexCount());
    ASSERT_EQ(merged.indices().size(), 2 * box.indices().size());
    // The first and last vertex of each part are checked: with n vertices to a box, a1 fills 0 to
    // n-1 of the merged mesh and a2 fills n to 2n-1.
    for (size_t i : {size_t(0), box.vertexCount() - 1}) {
        const vec3 first = vec3(f.a1->transform().localToWorldMatrix() * vec4(box.positions()[i], 1));
        const vec3 second = vec3(f.a2->transform().localToWorldMatrix() * vec4(box.positions()[i], 1));
        EXPECT_LT(glm::distance(merged.positions()[i], first), 1e-5f);
        EXPECT_LT(glm::distance(merged.positions()[box.vertexCount() + i], second), 1e-5f);
        // The second part's normals go through its own (stretched) normal matrix.
        const vec3 n = glm::transpose(glm::inverse(glm::mat3(f.a2->transform().localToWorldMatrix()))) * box.normals()[i];
        // Compared without normalising: a2 is stretched by 2 along x, so a normal facing along its
        // x comes out 0.5 long, and the merged mesh keeps that length.
        EXPECT_LT(glm::distance(merged.normals()[box.vertexCount() + i], n), 1e-5f);
    }
    EXPECT_EQ(merged.indices()[box.indices().size()], box.indices()[0] + box.vertexCount()) << "the second part's indices follow on";
    // The root turns about y only, so heights keep their spacing: a1 at 3 and a2 at -1 put the
    // centres 4 apart, more than one box alone could span.
    EXPECT_TRUE(items[0].worldBounds.size().y > 3) << "the bounds hold both parts";

    // Kept while the figure stands still; merged again on refresh.
    f.a1->transform().setLocalPosition({0, 1, 0});
    // Even though a1 moves here, the next collect hands back the same mesh object. A move after
    // the first merge does not start a new one; that takes refresh().
    items.clear();
    f.batch->collectDraws(f.viewer, items);
    EXPECT_EQ(items[0].mesh.get(), &merged);
    f.batch->refresh();
    items.clear();
    f.batch->collectDraws(f.viewer, items);
    EXPECT_NE(items[0].mesh.get(), &merged);

    // Release switches the four captured parts on again, which makes eight with the four never
    // taken, and leaves the batch nothing to draw.
    f.batch->release();
    EXPECT_EQ(f.batch->partsCaptured(), 0u);
    EXPECT_EQ(f.enabledParts().size(), 8u);
    items.clear();
    f.batch->collectDraws(f.viewer, items);
    EXPECT_TRUE(items.empty());
}

TEST(StaticBatch, PartsAlreadyOffOrDestroyedAreLeftAlone) {
    test::TestWorld w;
    Figure f(w.world);
    // With a2 off and the mirrored part unfit, a1 has no partner left and keeps its own draw, so
    // only the B pair is captured.
    f.a2->setEnabled(false);  // the only other A: a1 is then alone
    f.batch->capture(f.root, f.viewer);
    EXPECT_EQ(f.batch->partsCaptured(), 2u) << "b1 and b2";
    f.batch->release();
    // Release gives back only what capture itself switched off; enabling every part under the root
    // would wrongly turn a2 on.
    EXPECT_FALSE(f.a2->enabled()) << "what was off stays off";

    f.a2->setEnabled(true);
    // The same batch can capture again after a release, and this time a1 and a2 are both taken.
    f.batch->capture(f.root, f.viewer);
    w.world.destroy(f.a1->gameObject());
    w.step();
    std::vector<DrawItem> items;
    f.batch->collectDraws(f.viewer, items);  // a part gone meanwhile is merged no more
    // Material A's merge comes first and now holds one box instead of two. A group that shrinks to
    // a single part after capture is still drawn by the batch, since that part's own renderer is
    // off.
    EXPECT_EQ(items.front().mesh->vertexCount(), f.a2->mesh()->vertexCount());
    // Release has to pass over the destroyed a1 and still reach a2.
    f.batch->release();
    EXPECT_TRUE(f.a2->enabled());
}

using StaticBatchGl = test::RenderWindow;

TEST_F(StaticBatchGl, TheMergedFigureLooksAsItsPartsDidInFewerDraws) {
    ASSERT_NO_FATAL_FAILURE(open(160, 160, 1));
    GameObject& eye = world->createObject("camera");
    eye.transform().setLocalPosition({0, 0, -6});
    Camera& cam = eye.addComponent<Camera>();
    cam.setBackgroundColor(Color(0.1f, 0.1f, 0.2f));
    GameObject& sun = world->createObject("sun");
    // quatLookAtLH expects a unit direction, hence the normalize, and turns +z onto it.
    sun.transform().setLocalRotation(glm::quatLookAtLH(glm::normalize(vec3(0.4f, -0.6f, 0.7f)), vec3(0, 1, 0)));
    sun.addComponent<Light>().setShadows(false);
    // Turned, stretched and overlapping parts of two materials: positions, normals and the
    // depth test between parts all count.
    GameObject& figure = world->createObject("figure");
    figure.transform().setLocalEulerAngles({10, 35, 0});
    auto red = std::make_shared<Material>(Color(0.9f, 0.3f, 0.2f)), white = std::make_shared<Material>(Color(0.9f, 0.9f, 0.9f));
    // The sphere and box share white and the two capsules share red, so four draws should become
    // two. Sharing a material is enough; the meshes may differ. All scales are positive, so no
    // part is left out as mirrored.
    struct Part {
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> m;
        vec3 at, euler, scale;
    } parts[] = {
        {makeSphere(1), white, {0, 0.6f, 0}, {0, 0, 0}, {1, 1.2f, 0.9f}},
        {makeCapsule(0.3f, 1.6f), red, {-0.8f, -0.4f, 0}, {0, 0, 30}, {1, 1, 1}},
        {makeCapsule(0.3f, 1.6f), red, {0.8f, -0.4f, 0.2f}, {20, 0, -30}, {1.3f, 1, 1}},
        {makeBox(vec3(0.6f)), white, {0, -1.2f, -0.4f}, {0, 45, 0}, {1, 1, 1}},
    };
    for (const Part& p : parts) {
        GameObject& o = figure.addChild("part");
        o.transform().setLocalPosition(p.at);
        o.transform().setLocalEulerAngles(p.euler);
        o.transform().setLocalScale(p.scale);
        o.addComponent<MeshRenderer>(p.mesh, p.m);
    }
    QualitySettings q = qualitySettings(QualityTier::Low);
    // At full scale the picture is not resized, which would blend neighbouring pixels and blur the
    // comparison.
    q.renderScale = 1;
    q.dither = false;  // so that the pictures can be compared pixel for pixel
    renderer->setQuality(q);
    const Image before = run(1);
    // Taken now because the next run replaces the stats.
    const int partDraws = renderer->stats().drawCalls;
    // The batch sits outside the figure here: capture works on the root it is given, not on its
    // own parent.
    StaticBatch& batch = world->createObject("batch").addComponent<StaticBatch>();
    batch.capture(figure, cam);
    const Image after = run(1);
    EXPECT_EQ(partDraws, 4);
    EXPECT_EQ(renderer->stats().drawCalls, 2);
    ASSERT_EQ(before.rgba.size(), after.rgba.size());
    int differing = 0, figurePixels = 0, worst = 0;
    for (size_t i = 0; i < before.rgba.size(); i += 4) {
        int d = 0;
        for (size_t k = 0; k < 3; ++k) d = std::max(d, std::abs(int(before.rgba[i + k]) - int(after.rgba[i + k])));
        differing += d > 1;
        worst = std::max(worst, d);
        // A pixel counts as the figure's if its red is above 60 or its blue changed; a background
        // red of 0.1 is about 26 of 255 levels.
        figurePixels += before.rgba[i + 2] != after.rgba[i + 2] || before.rgba[i] > 60;
    }
    // Guards the comparison below, which two empty pictures would also pass. 2000 is about 8% of
    // the 25600 pixels.
    EXPECT_GT(figurePixels, 2000) << "the figure fills a good part of the picture";
    // Merging changes the order in which positions are rounded, so a few pixels on an edge may
    // fall to the other side of it.
    EXPECT_LE(differing, 8) << "beyond rounding (worst " << worst << " levels)";
}

}  // namespace
}  // namespace tumble
