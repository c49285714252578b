// The camera helpers the scenes attach: follow, look-at and picture scaling.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "game/view/camera_follow.h"
#include "game/view/camera_look_at.h"
#include "game/view/camera_scaler.h"
#include "tests/support/test_world.h"

namespace tumble {
namespace {

/// Moves its object by a step every update, and teleports it on frame 5.
class Mover : public Component {
public:
    void update() override {
        // The frame count reads 1 during the first step, so eight steps give four moves, the jump
        // on frame 5 and three more moves: x ends at 100 + 3 * 0.5 = 101.5.
        const auto f = world().time().frameCount();
        // Steps of 0.5 and 0.25 are exact in binary floating point, so positions gather no
        // rounding error and the follow test can compare offsets with plain equality.
        transform().setPosition(f == 5 ? vec3(100, -50, 7) : transform().position() + vec3(0.5f, 0.25f, 0));
    }
};

TEST(CameraFollow, KeepsItsFirstFrameOffsetExactlyAfterEveryUpdateEvenThroughATeleport) {
    test::TestWorld tw;
    GameObject& target = tw.world.createObject("Target");
    target.transform().setPosition({1, 2, 3});
    target.addComponent<Mover>();
    GameObject& cam = tw.world.createObject("Cam");
    // The offset to hold is (4, 6, -10) - (1, 2, 3) = (3, 4, -13), taken from the positions before
    // the target's first move; measured after that move it would be (2.5, 3.75, -13).
    cam.transform().setPosition({4, 6, -10});
    cam.addComponent<CameraFollow>().target = target.ref();
    for (int i = 0; i < 8; ++i) {
        tw.step();
        EXPECT_EQ(cam.transform().position() - target.transform().position(), vec3(3, 4, -13))
            << "frame " << tw.world.time().frameCount();
    }
    EXPECT_EQ(target.transform().position().x, 101.5f) << "the teleport happened";
}

TEST(CameraLookAt, TurnsItsForwardAxisToTheTargetWithWorldUp) {
    test::TestWorld tw;
    GameObject& target = tw.world.createObject("Target");
    GameObject& eye = tw.world.createObject("Eye");
    eye.transform().setPosition({0, 0, -10});
    eye.addComponent<CameraLookAt>().target = target.ref();
    struct Case {
        vec3 at;
        vec3 forward;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 1}}, {{10, 0, -10}, {1, 0, 0}}, {{0, 5, -5}, glm::normalize(vec3(0, 1, 1))},
        {{0, 10, -10}, {0, 1, 0}},  // straight up: forward still exact, no NaN
    };
    for (const Case& c : cases) {
        // The target is moved before the step, so the camera has to turn to it within that same
        // frame.
        target.transform().setPosition(c.at);
        tw.step();
        const vec3 f = eye.transform().forward();
        EXPECT_NEAR(glm::distance(f, c.forward), 0, 1e-5f) << c.at.x << "," << c.at.y << "," << c.at.z;
        // Looking straight up, forward is parallel to world up and no level right axis follows
        // from the two, so roll is checked only for the other directions; the steepest of those
        // has a forward y of about 0.71.
        if (c.forward.y < 0.99f) {
            EXPECT_NEAR(eye.transform().right().y, 0, 1e-5f) << "no roll: right stays level";
            EXPECT_GT(eye.transform().up().y, 0);
        }
    }
}

TEST(CameraScaler, ScalesThePictureAndInvertsCullingForThatCameraOnlyOnOddMirrors) {
    test::TestWorld tw;
    GameObject& a = tw.world.createObject("Mirrored");
    a.transform().setPosition({0, 0, -20});
    Camera& cam = a.addComponent<Camera>();
    cam.setScreenSize(540, 960);
    CameraScaler& scaler = a.addComponent<CameraScaler>();
    GameObject& b = tw.world.createObject("Plain");
    b.transform().setPosition({0, 0, -20});
    Camera& plain = b.addComponent<Camera>();
    plain.setScreenSize(540, 960);

    // The point lies off both screen axes, so a flip in x or in y shows up as a changed pixel
    // position.
    const vec3 p(2, 3, 0);
    // Taken from the camera without a scaler, this is the unscaled reference for each case below.
    const vec3 seen = plain.worldToScreenPoint(p);
    struct Case {
        vec3 scale;
        bool inverted;
        vec2 screen;
    } cases[] = {
        {{1, 1, 1}, false, {seen.x, seen.y}},
        {{-1, 1, 1}, true, {540 - seen.x, seen.y}},
        {{-1, -1, 1}, false, {540 - seen.x, 960 - seen.y}},
        {{2, 2, 1}, false, {270 + 2 * (seen.x - 270), 480 + 2 * (seen.y - 480)}},
    };
    // The cases run on one scaler in turn, so a scale that piled up on the previous frame's matrix
    // would miss the expected pixels.
    for (const Case& c : cases) {
        scaler.scale = c.scale;
        tw.step();
        EXPECT_EQ(cam.invertCulling(), c.inverted) << c.scale.x << c.scale.y << c.scale.z;
        EXPECT_FALSE(plain.invertCulling()) << "the other camera is left alone";
        const vec3 s = cam.worldToScreenPoint(p);
        EXPECT_NEAR(s.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-2f);
    }
    cam.setFieldOfView(30);
    // The last case left a scale of 2; back at 1, the matrix must equal the plain camera's
    // exactly, with neither the old scale nor the old field of view left in it.
    scaler.scale = {1, 1, 1};
    tw.step();
    plain.setFieldOfView(30);
    EXPECT_EQ(cam.projectionMatrix(), plain.projectionMatrix()) << "rebuilt from the camera's settings every frame";
}

}  // namespace
}  // namespace tumble
