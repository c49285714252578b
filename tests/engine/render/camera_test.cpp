/*
 * Tests Camera's conversions between world and screen, the rays it casts through screen points,
 * and the choice of the main camera. Most tests start from mainCamera, whose simple position and
 * field of view let the expected pixels be worked out by hand. Screen points are in pixels from
 * the bottom-left corner with y growing upwards, and their z is the distance ahead of the camera
 * in world units. The round-trip test feeds the result of one conversion into the other and then
 * checks position and depth separately.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "tests/support/test_world.h"

namespace tumble {
namespace {

constexpr float kTan15 = 0.26794919f;  // half of the main camera's 30-degree field of view

/// The game's main camera: at z = -87 looking along +z at the play plane, 540 x 960.
Camera& mainCamera(World& world) {
    GameObject& o = world.createObject("Main Camera");
    o.transform().setLocalPosition({0, 0, -87});
    Camera& cam = o.addComponent<Camera>();
    cam.setFieldOfView(30);
    // The tests open no window, so the camera is told its screen size directly.
    cam.setScreenSize(540, 960);
    return cam;
}

void expectNear(vec3 actual, vec3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST(CameraConversion, MainCameraSeesPlusXOnTheRightAndPlusYAbove) {
    test::TestWorld tw;
    Camera& cam = mainCamera(tw.world);
    vec3 centre = cam.worldToScreenPoint({0, 0, 0});
    // The centre is half of 540 x 960, and 87 is the distance from the camera at z = -87 to the
    // plane at z = 0.
    expectNear(centre, {270, 480, 87}, 1e-3f, "the play plane's origin");

    vec3 right = cam.worldToScreenPoint({1, 0, 0});
    // One unit at this distance is about 960 / 46.6 = 20.6 pixels, so a margin of one pixel is far
    // above rounding error.
    EXPECT_GT(right.x, centre.x + 1) << "+x must appear right of centre";
    EXPECT_NEAR(right.y, centre.y, 1e-3f);
    vec3 up = cam.worldToScreenPoint({0, 1, 0});
    EXPECT_GT(up.y, centre.y + 1) << "+y must appear above centre (screen y grows upwards)";
    EXPECT_NEAR(up.x, centre.x, 1e-3f);
    EXPECT_GT(cam.worldToScreenPoint({0, 0, 10}).z, centre.z) << "+z goes into the screen";
}

TEST(CameraConversion, FieldOfViewIsVerticalAndSpansTheScreen) {
    test::TestWorld tw;
    Camera& cam = mainCamera(tw.world);
    // At the play plane the view is 2 * 87 * tan(15 deg) high and aspect times that wide.
    const float halfHeight = 87 * kTan15, halfWidth = halfHeight * 540.0f / 960.0f;
    // halfHeight is about 23.31 and halfWidth about 13.11. If the 30 degrees were taken as
    // horizontal, this point would land near y = 750 instead of 960.
    expectNear(cam.worldToScreenPoint({0, halfHeight, 0}), {270, 960, 87}, 0.05f, "top edge");
    expectNear(cam.worldToScreenPoint({-halfWidth, -halfHeight, 0}), {0, 0, 87}, 0.05f, "bottom-left corner");
    // The tolerance is in world units here, not pixels; 1e-3 units is about 0.02 pixels at this
    // distance.
    expectNear(cam.screenToWorldPoint({540, 960, 87}), {halfWidth, halfHeight, 0}, 1e-3f, "top-right corner");
}

TEST(CameraConversion, WorldPointsComeBackFromTheScreenForEveryKindOfView) {
    struct Case {
        const char* name;
        vec3 position;
        vec3 euler;
        Rect viewport;
        int targetSize;  // 0: the 540 x 960 screen
        bool orthographic;
    };
    const Case cases[] = {
        {"main camera", {0, 0, -87}, {0, 0, 0}, {0, 0, 1, 1}, 0, false},
        {"turned and tilted", {3, 5, -40}, {12, -25, 8}, {0, 0, 1, 1}, 0, false},
        {"right half of the screen", {0, 2, -30}, {0, 10, 0}, {0.5f, 0, 0.5f, 1}, 0, false},
        {"into a square texture", {-4, 0, -20}, {0, 0, 0}, {0, 0, 1, 1}, 256, false},
        {"custom orthographic projection", {0, 0, -50}, {5, 5, 0}, {0, 0, 1, 1}, 0, true},
    };
    // Ahead of each camera and within its view: distance ahead, then right and up of its axis.
    const vec3 offsets[] = {{20, 0, 0}, {15, 1.5f, -4}, {35, -3, 5}, {8, 0.8f, 1.5f}};
    for (const Case& c : cases) {
        // A fresh world for each case keeps one camera's viewport, texture or projection from
        // reaching the next.
        test::TestWorld tw;
        GameObject& o = tw.world.createObject("cam");
        o.transform().setLocalPosition(c.position);
        o.transform().setLocalEulerAngles(c.euler);
        Camera& cam = o.addComponent<Camera>();
        cam.setScreenSize(540, 960);
        // The viewport is given in fractions of the target: {0.5, 0, 0.5, 1} on the 540-wide
        // screen covers x from 270 to 540.
        cam.setViewport(c.viewport);
        // With a texture set, pixel positions are meant to span its 256 x 256 and not the screen
        // size given above.
        if (c.targetSize) cam.setTargetTexture(std::make_shared<RenderTexture>(c.targetSize, c.targetSize));
        if (c.orthographic) cam.setProjectionMatrix(glm::ortho(-15.0f, 15.0f, -25.0f, 25.0f, 0.5f, 200.0f));
        const Transform& t = o.transform();
        for (vec3 off : offsets) {
            vec3 p = t.position() + t.forward() * off.x + t.right() * off.y + t.up() * off.z;
            vec3 s = cam.worldToScreenPoint(p);
            // The round trip alone would pass if both conversions shared a mistake, so the checks
            // below also tie the screen point to the pixel rectangle and to the known distance.
            expectNear(cam.screenToWorldPoint(s), p, 2e-3f, c.name);
            Rect r = cam.pixelRect();
            EXPECT_TRUE(s.x >= r.x && s.x <= r.x + r.width && s.y >= r.y && s.y <= r.y + r.height)
                << c.name << ": the test's points are meant to be in view";
            // z must be a plain distance for the orthographic case too, not a depth buffer value
            // between 0 and 1.
            EXPECT_NEAR(s.z, off.x, 1e-3f) << c.name << ": z is the distance ahead";
        }
    }
}

TEST(CameraConversion, ProjectionOverrideIsUsedUntilReset) {
    test::TestWorld tw;
    Camera& cam = mainCamera(tw.world);
    // 10 units across the full width: one unit right of centre is a tenth of 540 pixels.
    cam.setProjectionMatrix(glm::ortho(-5.0f, 5.0f, -8.0f, 8.0f, 1.0f, 100.0f));
    EXPECT_NEAR(cam.worldToScreenPoint({1, 0, 0}).x, 270 + 54, 1e-3f);
    EXPECT_NEAR(cam.worldToScreenPoint({1, 0, 40}).x, 270 + 54, 1e-3f) << "orthographic: no shrinking with distance";
    cam.resetProjectionMatrix();
    EXPECT_FALSE(cam.hasCustomProjection());
    // Back in perspective, the point at z = 40 is 127 units away, not 87, so its offset from the
    // centre shrinks from about 20.6 to 14.1 pixels.
    EXPECT_LT(cam.worldToScreenPoint({1, 0, 40}).x, cam.worldToScreenPoint({1, 0, 0}).x);
}

TEST(CameraRay, ThroughTheViewCentreFollowsTheForwardAxis) {
    struct Case {
        vec3 euler;
        Rect viewport;
    };
    for (const Case& c : {Case{{0, 0, 0}, {0, 0, 1, 1}}, Case{{20, 35, 0}, {0, 0, 1, 1}},
                          Case{{-10, 200, 15}, {0.25f, 0.5f, 0.5f, 0.5f}}}) {
        test::TestWorld tw;
        Camera& cam = mainCamera(tw.world);
        cam.transform().setLocalEulerAngles(c.euler);
        cam.setViewport(c.viewport);
        Rect r = cam.pixelRect();
        // This is the centre of the viewport, not of the screen: {0.25, 0.5, 0.5, 0.5} covers 270
        // x 480 pixels from (135, 480), so the ray goes through (270, 720).
        Ray ray = cam.screenPointToRay({r.x + r.width / 2, r.y + r.height / 2});
        vec3 forward = cam.transform().forward();
        expectNear(ray.direction, forward, 1e-4f, "direction");
        expectNear(ray.origin, cam.transform().position() + forward * cam.nearClip(), 1e-3f, "starts on the near plane");
    }
}

TEST(CameraRay, PassesThroughTheWorldPointUnderTheScreenPoint) {
    test::TestWorld tw;
    Camera& cam = mainCamera(tw.world);
    cam.transform().setLocalEulerAngles({8, -12, 0});
    for (vec3 p : {vec3(6, 10, 0), vec3(-9, -15, 2), vec3(0.5f, 0, -3)}) {
        vec3 s = cam.worldToScreenPoint(p);
        // The depth in s.z is dropped, so the ray has to find the point from its pixel position
        // alone.
        Ray ray = cam.screenPointToRay({s.x, s.y});
        // The dot product is the distance along the ray only while direction has unit length;
        // ray.point(along) is then the spot on the ray nearest to p.
        float along = glm::dot(p - ray.origin, ray.direction);
        EXPECT_GT(along, 0) << "the point lies ahead of the ray";
        EXPECT_LT(glm::distance(ray.point(along), p), 1e-3f);
    }
}

TEST(CameraConversion, MainIsTheEnabledScreenCameraWithTheLowestDepth) {
    test::TestWorld tw;
    // A world without cameras gives null, so callers have to check the result.
    EXPECT_EQ(Camera::main(tw.world), nullptr);
    auto add = [&](const char* name, float depth) -> Camera& {
        Camera& c = tw.world.createObject(name).addComponent<Camera>();
        c.setDepth(depth);
        return c;
    };
    Camera& overlay = add("overlay", 5);
    Camera& main = add("main", 0);
    // This camera and the disabled one below have lower depths than main, so either would win if
    // depth alone decided.
    add("minimap", -10).setTargetTexture(std::make_shared<RenderTexture>(64, 64));
    add("off", -20).setEnabled(false);
    EXPECT_EQ(Camera::main(tw.world), &main);
    // Deactivating the object, with the camera component itself left enabled, must also take the
    // camera out of the choice.
    main.gameObject().setActive(false);
    EXPECT_EQ(Camera::main(tw.world), &overlay);
}

}  // namespace
}  // namespace tumble
