// A portrait rig: its camera draws one picture, in the rig's fifth frame, then the rig is put
// away; a retake does the same again.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "game/skins/skin_display_ctrl.h"
#include "tests/support/test_world.h"

namespace tumble {
namespace {

TEST(SkinPortraitRig, TheCameraDrawsOnlyTheFifthFrameAndTheModelIsThenPutAway) {
    test::TestWorld w;
    GameObject& rig = w.world.createObject("rig");
    SkinDisplayCtrl& d = rig.addComponent<SkinDisplayCtrl>();
    GameObject& pos = rig.addChild("skinPos");
    Camera& cam = rig.addChild("skinCam").addComponent<Camera>();
    cam.setEnabled(false);  // as built: the rig switches it on
    d.skinPos = pos.ref();
    d.skinCam = cam.refAs<Camera>();

    // What the renderer, drawing after the updates, finds in each frame.
    auto drawnFrames = [&](int frames) {
        std::vector<int> drawn;
        for (int f = 1; f <= frames; ++f) {
            w.step();
            if (cam.enabled()) drawn.push_back(f);
        }
        return drawn;
    };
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
