// A portrait rig: its camera draws one picture, in the rig's fifth frame (later by its turn,
// sooner when hurried), then the rig is put away; a retake does the same again.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/static_batch.h"
#include "game/skins/skin_display_ctrl.h"
#include "tests/support/test_world.h"

namespace tumble {
namespace {

struct Rig {
    test::TestWorld w;
    GameObject& rig = w.world.createObject("rig");
    SkinDisplayCtrl& d = rig.addComponent<SkinDisplayCtrl>();
    GameObject& pos = rig.addChild("skinPos");
    Camera& cam = rig.addChild("skinCam").addComponent<Camera>();

    Rig() {
        cam.setEnabled(false);  // as built: the rig switches it on
        d.skinPos = pos.ref();
        d.skinCam = cam.refAs<Camera>();
    }
    /// The frames (counted from 1) in which the renderer, drawing after the updates, finds
    /// the camera on; `before(f)` runs ahead of frame f's updates, as a tap would.
    std::vector<int> drawnFrames(int frames, const std::function<void(int)>& before = nullptr) {
        std::vector<int> drawn;
        for (int f = 1; f <= frames; ++f) {
            if (before) before(f);
            w.step();
            if (cam.enabled()) drawn.push_back(f);
        }
        return drawn;
    }
};

TEST(SkinPortraitRig, TheCameraDrawsOnlyTheFifthFrameAndTheModelIsThenPutAway) {
    Rig r;
    SkinDisplayCtrl& d = r.d;
    GameObject& pos = r.pos;
    auto drawnFrames = [&](int frames) { return r.drawnFrames(frames); };
    EXPECT_EQ(drawnFrames(10), std::vector<int>{SkinDisplayCtrl::kPortraitFrames});
    EXPECT_FALSE(pos.activeSelf());
    EXPECT_FALSE(d.enabled());

    d.retake();
    EXPECT_TRUE(pos.activeSelf());
    EXPECT_EQ(drawnFrames(10), std::vector<int>{SkinDisplayCtrl::kPortraitFrames});
    EXPECT_FALSE(pos.activeSelf());
}

}  // namespace
}  // namespace tumble

namespace tumble {
namespace {

TEST(SkinPortraitRig, ATurnDelaysThePictureAndAHurryBringsItToThisFrameButNotBeforeTheFifth) {
    constexpr int kNever = 0;
    struct Case {
        int turn;
        int hurryBefore;  ///< the frame whose updates the hurry comes before; kNever: none
        int drawn;
    } cases[] = {
        {3, kNever, 8},
        {10, 2, 5},    // the pose needs its five frames all the same
        {10, 7, 7},
        {10, 20, 15},  // after the picture: nothing more
        {0, 3, 5},
    };
    for (const Case& c : cases) {
        Rig r;
        r.d.turn = c.turn;
        const auto drawn = r.drawnFrames(20, [&](int f) {
            if (f == c.hurryBefore) r.d.hurry();
        });
        EXPECT_EQ(drawn, std::vector<int>{c.drawn}) << "turn " << c.turn << ", hurried before frame " << c.hurryBefore;
        EXPECT_TRUE(r.d.taken());
        EXPECT_FALSE(r.pos.activeSelf());
    }
}

TEST(SkinPortraitRig, ARigPutAwayDrawsNothingAndARetakeStillDrawsItsPicture) {
    Rig r;
    r.d.putAway();
    EXPECT_EQ(r.drawnFrames(10), std::vector<int>{});
    EXPECT_FALSE(r.pos.activeSelf());
    r.d.retake();
    EXPECT_EQ(r.drawnFrames(10), std::vector<int>{SkinDisplayCtrl::kPortraitFrames});
}

TEST(SkinPortraitRig, ThePosedModelIsDrawnMergedInThePicturesFrameOnly) {
    Rig r;
    auto paint = std::make_shared<Material>(Color(1, 0, 0));
    MeshRenderer* parts[2];
    for (MeshRenderer*& part : parts) part = &r.pos.addChild("part").addComponent<MeshRenderer>(makeBox(), paint);
    StaticBatch& batch = r.rig.addChild("batch").addComponent<StaticBatch>();
    r.d.batch = batch.refAs<StaticBatch>();
    r.d.turn = 2;
    std::vector<int> merged;
    r.drawnFrames(12, [&](int f) {
        if (batch.partsCaptured() > 0) merged.push_back(f - 1);  // as the previous frame drew
    });
    EXPECT_EQ(merged, std::vector<int>{SkinDisplayCtrl::kPortraitFrames + 2});
    for (MeshRenderer* part : parts) EXPECT_TRUE(part->enabled()) << "given back, to draw again on a retake";
}

}  // namespace
}  // namespace tumble
