/*
 * Checks when renderers share a material and when one gets its own. sharedMaterial() hands out
 * whatever the renderer currently uses, while the first material() call swaps in a private copy.
 * Most checks compare addresses, through the pointer that collectDraws puts in the draw item.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "tests/support/test_world.h"

namespace tumble {
namespace {

// Two renderers with one mesh and one material between them. Members initialise in declaration
// order, so the world, material and mesh must stay above the renderers that use them.
struct TwoBoxes {
    test::TestWorld tw;
    std::shared_ptr<Material> shared = std::make_shared<Material>(Color::hex(0xff6b6b), "Platform");
    std::shared_ptr<Mesh> box = makeBox();
    MeshRenderer& a = tw.world.createObject("a").addComponent<MeshRenderer>(box, shared);
    MeshRenderer& b = tw.world.createObject("b").addComponent<MeshRenderer>(box, shared);
    Camera& cam = tw.world.createObject("cam").addComponent<Camera>();

    // Returns null unless the renderer adds exactly one item, so a missing or doubled draw fails
    // the address comparisons.
    const Material* drawnWith(MeshRenderer& r) {
        std::vector<DrawItem> items;
        r.collectDraws(cam, items);
        return items.size() == 1 ? items[0].material : nullptr;
    }
};

TEST(RenderMaterial, RecolouringASharedMaterialChangesEveryUser) {
    TwoBoxes s;
    // Recolours through one renderer without making a copy, so the other sees the change and
    // hasOwnMaterial stays false.
    s.a.sharedMaterial()->setColor(Color::hex(0x4d96ff));
    EXPECT_EQ(s.b.sharedMaterial()->color(), Color::hex(0x4d96ff));
    EXPECT_EQ(s.drawnWith(s.a), s.shared.get());
    EXPECT_EQ(s.drawnWith(s.b), s.shared.get());
    EXPECT_FALSE(s.a.hasOwnMaterial());
}

TEST(RenderMaterial, OwnMaterialIsACopyMadeOnceAndDrawnForThatRendererOnly) {
    TwoBoxes s;
    auto tex = Texture::fromPixels(1, 1, {10, 20, 30, 255});
    s.shared->setMainTexture(tex);
    s.shared->setTextureScale({2, 3});
    s.shared->setTransparent(true);

    // The copy is taken at this call, so the texture, scale and transparency set above have to
    // come first.
    Material& own = s.a.material();
    EXPECT_NE(&own, s.shared.get());
    EXPECT_EQ(&s.a.material(), &own) << "a second call returns the same copy";
    EXPECT_EQ(s.a.sharedMaterial().get(), &own);
    // The copy starts as the shared one did, sharing its texture rather than duplicating it.
    EXPECT_EQ(own.color(), s.shared->color());
    EXPECT_EQ(own.mainTexture(), tex);
    EXPECT_EQ(own.textureScale(), vec2(2, 3));
    EXPECT_TRUE(own.transparent());

    own.setColor(Color::hex(0xffd93d));
    EXPECT_EQ(s.shared->color(), Color::hex(0xff6b6b)) << "the shared material is untouched";
    EXPECT_EQ(s.b.sharedMaterial()->color(), Color::hex(0xff6b6b));
    EXPECT_EQ(s.drawnWith(s.a), &own);
    EXPECT_EQ(s.drawnWith(s.b), s.shared.get());

    // Going back to a shared material drops the copy; material() then copies anew.
    s.a.setSharedMaterial(s.shared);
    EXPECT_EQ(s.drawnWith(s.a), s.shared.get());
    // The check is against the shared material, not against own: that reference names the dropped
    // copy and must not be used past this point.
    EXPECT_NE(&s.a.material(), s.shared.get());
}

TEST(RenderMaterial, RendererWithoutAMaterialGetsADefaultOwnOneAndDrawsNothingBefore) {
    test::TestWorld tw;
    Camera& cam = tw.world.createObject("cam").addComponent<Camera>();
    MeshRenderer& r = tw.world.createObject("r").addComponent<MeshRenderer>();
    // With a mesh in place, the lack of a material is the one reason left for drawing nothing.
    r.setMesh(makeSphere());
    std::vector<DrawItem> items;
    r.collectDraws(cam, items);
    EXPECT_TRUE(items.empty());
    // There is no shared material to copy here, so material() has to create one.
    r.material().setColor(Color::hex(0x9b5de5));
    r.collectDraws(cam, items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].material->color(), Color::hex(0x9b5de5));
}

}  // namespace
}  // namespace tumble
