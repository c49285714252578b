/*
 * Builds movable bases from a template, drags them with made-up finger positions and checks where
 * they end up, which arrows and colliders are on and how the arrows dim. Fingers and expected
 * results are mostly written in world units: the fixture projects a world point through the test
 * camera to pixels and hands those to the component, which maps them back. The order of calls
 * matters: setOffset and setRotationOffset record the grab, startDrag opens the drag, Move or
 * Rotate then takes the finger's current position, and endDrag closes it. The table-driven tests
 * put their bases into one shared world.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/sprite_renderer.h"
#include "game/mechanics/plat_movable_ctrl.h"
#include "tests/game/mechanics/mechanics_world.h"

namespace tumble {
namespace {

// There is no default case, so a compiler that warns about unhandled enumerators points here when
// a kind is added. The final return covers a value outside the enum.
const char* kindName(MovableType t) {
    switch (t) {
        case MovableType::None: return "None";
        case MovableType::MoveVertical: return "MoveVertical";
        case MovableType::MoveHorizontal: return "MoveHorizontal";
        case MovableType::Move: return "Move";
        case MovableType::Rotate: return "Rotate";
    }
    return "?";
}

/// A base as a stage template builds one: tap box, one flat mesh surface (turned by
/// `surfaceZ` degrees), three arrow objects each with a sprite, and the component. Only the
/// fields a template sets are set; the colliders are left for setup to find.
struct BaseSetup {
    // Call sites name the fields that differ from these defaults. Designated initialisers must
    // follow the declaration order, so moving a field can break them.
    MovableType type = MovableType::Move;
    // In both pairs x is the low bound and y the high one: a base may go from -2.2 to 2.2 across
    // and from -2 to 4 up.
    vec2 limitX{-2.2f, 2.2f}, limitY{-2.0f, 4.0f};
    float surfaceZ = 0;
    bool surfaceEnabled = true;
    bool withTapBox = true;
};

// Googletest constructs a new fixture for each test, so no base, log line or camera change carries
// over from one test to the next. The rows inside a test do share the world.
struct MovableFixture : ::testing::Test {
    test::MechanicsWorld w;

    // Tests read arrows and colliders as soon as this returns, without running a step, so they
    // rely on the component's setup having run during instantiate. The world owns the base; the
    // reference is good until the base or its parent is destroyed.
    PlatMovableCtrl& makeBase(const BaseSetup& setup, vec3 at, GameObject* parent = nullptr) {
        // The settings are captured by value, so the template does not depend on the caller's
        // temporary.
        auto tpl = makeTemplate("base", [setup](GameObject& root) {
            if (setup.withTapBox) root.addChild("tap").addComponent<BoxCollider>(vec3(1.6f, 0.3f, 1));
            GameObject& surface = root.addChild("surface");
            surface.transform().setLocalEulerAngles(vec3(0, 0, setup.surfaceZ));
            // The two triangles share the diagonal from vertex 0 to vertex 2 and wind so that
            // their right-hand normals point up. For 0, 2, 1 the edges (1.6, 0, 1) and (1.6, 0, 0)
            // cross to (0, 1.6, 0). Swapping two indices would turn that half face down.
            auto& mesh = surface.addComponent<MeshCollider>(
                std::vector<vec3>{{-0.8f, 0.15f, -0.5f}, {0.8f, 0.15f, -0.5f}, {0.8f, 0.15f, 0.5f}, {-0.8f, 0.15f, 0.5f}},
                std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2});
            // Set before the component is added, so that setup meets the surface in the state the
            // template gave it.
            mesh.setEnabled(setup.surfaceEnabled);
            auto& base = root.addComponent<PlatMovableCtrl>();
            base.movableType = setup.type;
            base.limitX = setup.limitX;
            base.limitY = setup.limitY;
            for (const char* name : {"arrow_vertical", "arrow_horizontal", "arrow_rotate"}) {
                GameObject& arrow = root.addChild(name);
                base.arrows.push_back(arrow.addComponent<SpriteRenderer>().refAs<SpriteRenderer>());
            }
            // The component reaches the same three arrows in two ways: as sprites through the list
            // filled above, and as objects through these fields.
            base.arrow_vertical = root.findChild("arrow_vertical")->ref();
            base.arrow_horizontal = root.findChild("arrow_horizontal")->ref();
            base.arrow_rotate = root.findChild("arrow_rotate")->ref();
        });
        return *w.world.instantiate(*tpl, parent, at).getComponent<PlatMovableCtrl>();
    }
    // Both helpers look children up by the names makeBase gives them and dereference the result
    // unchecked, so they work just for bases built there.
    static Collider& surfaceOf(PlatMovableCtrl& b) { return *b.gameObject().findChild("surface")->getComponent<Collider>(); }
    static GameObject& arrow(PlatMovableCtrl& b, const char* name) { return *b.gameObject().findChild(name); }

    /// One drag as the stage controller runs it: grab at world point `grab`, hold at `hold`.
    void drag(PlatMovableCtrl& b, vec3 grab, vec3 hold) {
        // The grab must be recorded before the hold is applied, because the base moves by the
        // difference between the two. The drag is left open, so a test can call Move again to go
        // on with it.
        b.setOffset(w.screenOf(grab));
        b.setRotationOffset(false);
        b.startDrag();
        b.getRotationZ();
        b.Move(w.screenOf(hold));
    }
};

// Depth has the tighter tolerance because a drag must not change it, while x and y go through the
// projection to pixels and back.
void expectNear(vec3 got, vec3 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-5f) << what;
}

TEST_F(MovableFixture, SetupShowsTheArrowsAndSwitchesTheCollidersOfEachKind) {
    // The starting state of the surface is chosen to expose a setup that does nothing: the fixed
    // kind starts with it off and must turn it on, the sliding kinds start with it on and must
    // turn it off. The turning kind is tried with both.
    struct Row {
        MovableType type;
        bool surfaceBefore;
        bool vertical, horizontal, rotate, surface, tap;
    } rows[] = {
        {MovableType::None, false, false, false, false, true, false},
        {MovableType::MoveVertical, true, true, false, false, false, true},
        {MovableType::MoveHorizontal, true, false, true, false, false, true},
        {MovableType::Move, true, true, true, false, false, true},
        {MovableType::Rotate, true, false, false, true, true, true},  // surfaces as the template left them
        {MovableType::Rotate, false, false, false, true, false, true},
    };
    for (const Row& r : rows) {
        PlatMovableCtrl& b = makeBase({.type = r.type, .surfaceEnabled = r.surfaceBefore}, vec3(0));
        const std::string what = std::string(kindName(r.type)) + (r.surfaceBefore ? " surface on" : " surface off");
        EXPECT_EQ(arrow(b, "arrow_vertical").activeSelf(), r.vertical) << what;
        EXPECT_EQ(arrow(b, "arrow_horizontal").activeSelf(), r.horizontal) << what;
        EXPECT_EQ(arrow(b, "arrow_rotate").activeSelf(), r.rotate) << what;
        // Fatal, since the next line indexes the list.
        ASSERT_EQ(b.dodaiCollider.size(), 1u) << what;
        EXPECT_EQ(b.dodaiCollider[0].get(), &surfaceOf(b)) << what;
        EXPECT_EQ(surfaceOf(b).enabled(), r.surface) << what;
        ASSERT_TRUE(b.tapCollider) << what;
        EXPECT_EQ(&b.tapCollider->gameObject(), b.gameObject().findChild("tap")) << what;
        EXPECT_EQ(b.tapCollider->enabled(), r.tap) << what;
        b.enableDodaiCollider(true);  // the release makes every surface solid
        EXPECT_TRUE(surfaceOf(b).enabled()) << what;
    }
    PlatMovableCtrl& bare = makeBase({.type = MovableType::Move, .withTapBox = false}, vec3(0));
    EXPECT_FALSE(bare.tapCollider) << "a base without a box cannot be picked, and sets up without error";
    // A setup that logs an error fails here even if its arrows and colliders came out right.
    for (const auto& line : w.log.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(MovableFixture, SlidingFollowsTheFingerUnderTheAxisLocksAndLimits) {
    const vec2 kDefX{-2.2f, 2.2f}, kDefY{-2.0f, 4.0f}, kZero{0, 0};
    // Clamping applies to the final position, whatever the finger did: a fixed base starting at x
    // = 3 still ends at 2.2. A zero pair on one axis is a real limit as long as the other axis has
    // one, so x is pinned to 0 there; with both pairs zero nothing is clamped and a hold at (5, 9)
    // is reached.
    struct Row {
        const char* what;
        MovableType type;
        vec2 limitX, limitY;
        vec2 start, hold;  // the finger grabs the base's centre, then holds at `hold`
        vec2 expected;
    } rows[] = {
        {"vertical keeps x", MovableType::MoveVertical, kDefX, kDefY, {0.5f, 0}, {2, 1.5f}, {0.5f, 1.5f}},
        {"horizontal keeps y", MovableType::MoveHorizontal, kDefX, kDefY, {0, 1}, {1.2f, 3}, {1.2f, 1}},
        {"free", MovableType::Move, kDefX, kDefY, {0, 0}, {1, 2}, {1, 2}},
        {"clamped low", MovableType::Move, kDefX, kDefY, {0, 0}, {5, -6}, {2.2f, -2}},
        {"clamped high", MovableType::Move, kDefX, kDefY, {0, 0}, {-5, 9}, {-2.2f, 4}},
        {"fixed stays", MovableType::None, kDefX, kDefY, {0.3f, 0.4f}, {2, 2}, {0.3f, 0.4f}},
        {"fixed outside its limits", MovableType::None, kDefX, kDefY, {3, 0}, {0, 0}, {2.2f, 0}},
        {"zero x limits pin x to 0", MovableType::Move, kZero, {-1, 1}, {0.5f, 0}, {1.5f, 2}, {0, 1}},
        {"all-zero limits clamp nothing", MovableType::Move, kZero, kZero, {0, 0}, {5, 9}, {5, 9}},
        {"held still outside the limits", MovableType::MoveVertical, kDefX, kDefY, {3, 5}, {3, 5}, {2.2f, 4}},
        {"held still inside", MovableType::Move, kDefX, kDefY, {1, 1}, {1, 1}, {1, 1}},
    };
    for (const Row& r : rows) {
        // The finger points lie on the plane z = 0 and the base does not, so a drag that copied
        // the finger's depth would fail the z check.
        const float z = 0.25f;
        PlatMovableCtrl& b = makeBase({.type = r.type, .limitX = r.limitX, .limitY = r.limitY}, vec3(r.start, z));
        drag(b, vec3(r.start, 0), vec3(r.hold, 0));
        expectNear(b.transform().position(), vec3(r.expected, z), r.what);
        // Without isAngle and without a parent, the held position is the world position.
        expectNear(b.getPosition(), vec3(r.expected, z), r.what);
    }
}

TEST_F(MovableFixture, AGrabOffCentreStaysUnderTheFinger) {
    PlatMovableCtrl& b = makeBase({.type = MovableType::Move}, vec3(0, 1, 0));
    drag(b, vec3(0.5f, 1.1f, 0), vec3(1.0f, 2.0f, 0));
    // The grab is 0.5 right of and 0.1 above the centre at (0, 1), and that gap is kept: x = 1.0 -
    // 0.5 = 0.5 and y = 2.0 - 0.1 = 1.9.
    expectNear(b.transform().position(), vec3(0.5f, 1.9f, 0), "first held frame");
    // Movement is still measured from the original grab, not from the last hold: x = 0 + (-1 -
    // 0.5) = -1.5 and y = 1 + (0 - 1.1) = -0.1.
    b.Move(w.screenOf(vec3(-1, 0, 0)));
    expectNear(b.transform().position(), vec3(-1.5f, -0.1f, 0), "later frame");
}

TEST_F(MovableFixture, AnAngledBaseSlidesItsChildAlongTheTiltedParent) {
    // The base sits in a parent tilted by 30 degrees; the finger's world displacement moves
    // dodaiTrn in that parent's coordinates, and the limits are those coordinates too.
    GameObject& tilted = w.world.createObject("tilted");
    tilted.transform().setLocalEulerAngles(vec3(0, 0, 30));
    PlatMovableCtrl& b = makeBase({.type = MovableType::Move, .limitX = {-0.5f, 0.5f}, .limitY = {-1, 1}}, vec3(0),
                                  &tilted);
    // makeBase does not set these two fields, so they are filled in here, before the drag begins.
    // The transform that slides is the base's own.
    b.isAngle = true;
    b.dodaiTrn = b.gameObject().ref();
    drag(b, vec3(0, 0, 0), vec3(0.3f, 0.2f, 0));
    expectNear(b.transform().localPosition(), vec3(0.3f, 0.2f, 0), "local move");
    // The local move turned by 30 degrees gives the world position: about 0.26 - 0.10 = 0.16
    // across and 0.15 + 0.17 = 0.32 up.
    const float c = std::cos(glm::radians(30.0f)), s = std::sin(glm::radians(30.0f));
    expectNear(b.transform().position(), vec3(0.3f * c - 0.2f * s, 0.3f * s + 0.2f * c, 0), "along the tilt");
    // The finger asks for a local x of 2, which the limit cuts to 0.5. A limit applied in world
    // coordinates would leave a different local position.
    b.Move(w.screenOf(vec3(2, 0, 0)));
    expectNear(b.transform().localPosition(), vec3(0.5f, 0, 0), "local limits");
}

TEST_F(MovableFixture, ABaseFollowsTheFingerAlongItsAxisMirroredOrNotAngledOrNot) {
    // Slide bases in a stage mirrored or not, angled (sliding inside a parent tilted by
    // 30 degrees) or not, then drag the finger 1.37 left and 0.4 up from the base's centre.
    const vec3 fingerMove(-1.37f, 0.4f, 0);
    for (bool mirrored : {false, true})
        for (bool angled : {false, true})
            for (MovableType type : {MovableType::MoveHorizontal, MovableType::Move}) {
                const std::string what = std::string(mirrored ? "mirrored" : "plain") +
                                         (angled ? " angled " : " flat ") + kindName(type);
                GameObject& platforms = w.world.createObject("platforms");
                // The mirror is a negative x scale on the root, so it reaches the base through the
                // holder, and the tilt lies inside it.
                if (mirrored) platforms.transform().setLocalScale(vec3(-1, 1, 1));
                GameObject& holder = platforms.addChild("holder");
                holder.transform().setLocalPosition(vec3(0.4f, 0.3f, 0));
                if (angled) holder.transform().setLocalEulerAngles(vec3(0, 0, 30));
                // Zero limits on both axes switch clamping off, so the drag of 1.37 is not cut
                // short.
                PlatMovableCtrl& b = makeBase({.type = type, .limitX = {0, 0}, .limitY = {0, 0}}, vec3(0), &holder);
                if (angled) {
                    b.isAngle = true;
                    b.dodaiTrn = b.gameObject().ref();
                    b.transform().setLocalPosition(vec3(0.2f, 0.1f, 0));
                }
                const vec3 startWorld = b.transform().position();
                // Kept apart from the world position, because an angled base is held in its
                // parent's coordinates.
                const vec3 startHeld = b.getPosition();
                const vec3 grab(startWorld.x, startWorld.y, 0), hold = grab + fingerMove;
                drag(b, grab, hold);

                const vec3 moved = b.transform().position() - startWorld;
                // The dot product is positive when the base goes the finger's way. A flat
                // horizontal base that follows fully gives 1.37 * 1.37, about 1.88; one that runs
                // the opposite way under the mirror gives -1.88.
                EXPECT_GT(glm::dot(vec2(moved), vec2(fingerMove)), 0.5f)
                    << what << ": moved " << moved.x << ", " << moved.y;
                // A horizontal base keeps to its own x axis, wherever the tilt and mirror put it.
                if (type == MovableType::MoveHorizontal) {
                    // The zero w leaves out the translation, so the result is the parent's x
                    // direction in the world, with tilt and mirror included.
                    const vec3 axis = b.transform().parent()->localToWorldMatrix() * vec4(1, 0, 0, 0);
                    // This is the 2D cross product of the movement and the axis, which is zero
                    // when they are parallel.
                    EXPECT_NEAR(moved.x * axis.y - moved.y * axis.x, 0, 1e-4f) << what;
                }
                // Without a mirror the rule is the one stages were tuned with, to the bit:
                // the finger's world movement added to the held position.
                if (!mirrored) {
                    // The comparison below is exact, so the order of the operations counts:
                    // subtract the grab, then add the hold. Regrouping them can change the
                    // rounding and fail the test.
                    vec3 want = startHeld - b.mouseToWorld(w.screenOf(grab)) + b.mouseToWorld(w.screenOf(hold));
                    if (type == MovableType::MoveHorizontal) want.y = startHeld.y;
                    EXPECT_EQ(b.getPosition(), want) << what;
                }
                w.world.destroy(platforms);
            }
}

TEST_F(MovableFixture, TurningPointsTheSurfaceAtTheFingerOnScreenMirroredOrNot) {
    for (bool mirrored : {false, true}) {
        for (float z0 : {0.0f, 30.0f}) {
            GameObject& platforms = w.world.createObject("platforms");
            if (mirrored) platforms.transform().setLocalScale(vec3(-1, 1, 1));
            PlatMovableCtrl& b = makeBase({.type = MovableType::Rotate, .surfaceZ = z0}, vec3(0.4f, 1, 0), &platforms);
            // The result must depend on the finger alone, so the base starts away from the
            // expected angles.
            b.transform().setLocalEulerAngles(vec3(0, 0, 77));  // grabbed at some other angle
            const vec3 centre = w.screenOf(b.transform().position());
            b.setOffset(centre);
            b.setRotationOffset(mirrored);
            b.startDrag();
            for (float a : {0.0f, 90.0f, 150.0f, -120.0f}) {
                // The finger circles the base's centre at a radius of 100 pixels. Screen y points
                // up, so positive angles run counter-clockwise.
                const vec3 finger = centre + 100.0f * vec3(std::cos(glm::radians(a)), std::sin(glm::radians(a)), 0);
                b.Rotate(finger, mirrored);
                const std::string what = std::string(mirrored ? "mirrored" : "plain") + " z0 " + std::to_string(z0) +
                                         " pointer at " + std::to_string(a);
                // The wrapped difference is needed because equal directions can come out a full
                // turn apart, such as 180 and -180.
                EXPECT_NEAR(test::angleDiff(w.screenAngleOf(surfaceOf(b).transform(), vec3(1, 0, 0)), a), 0, 0.05f)
                    << what;
                const vec3 e = b.transform().localEulerAngles();
                EXPECT_NEAR(test::angleDiff(e.x, 0), 0, 1e-3f) << what;
                EXPECT_NEAR(test::angleDiff(e.y, 0), 0, 1e-3f) << what;
                // The surface's own turn is taken off the finger's angle: at 150 with z0 = 30 the
                // base stands at 120. A mirror shows angle t as 180 - t, so there the base needs
                // 180 - 150 - 30 = 0; the surface then lies at 30 and is drawn at 150.
                EXPECT_NEAR(test::angleDiff(e.z, mirrored ? 180 - a - z0 : a - z0), 0, 0.05f) << what;
            }
            b.endDrag();
        }
    }
}

TEST_F(MovableFixture, HeldArrowsDimAndReleaseRestoresThemAtOnceLeavingHiddenOnesAlone) {
    PlatMovableCtrl& b = makeBase({.type = MovableType::MoveVertical}, vec3(0));
    auto sprite = [&](const char* name) { return arrow(b, name).getComponent<SpriteRenderer>(); };
    const Color red(1, 0, 0, 1);
    // The odd colour makes a write to a hidden arrow visible: a release that painted all arrows
    // white would fail at the end.
    sprite("arrow_horizontal")->setColor(red);  // hidden on a vertical base

    b.startDrag();
    w.step(6);
    // After six steps the fade must have begun but not finished, so a jump straight to the dimmed
    // value fails too.
    const float midway = sprite("arrow_vertical")->color().a;
    EXPECT_LT(midway, 0.95f);
    EXPECT_GT(midway, 64.0f / 255);
    w.step(30);
    EXPECT_NEAR(sprite("arrow_vertical")->color().a, 64.0f / 255, 1e-4f);

    b.endDrag();
    b.startDrag();  // picked again: the dimming starts over
    w.step(3);
    b.endDrag();  // released while the dimming still runs
    // No step runs between the release and this check, so the colour has to be restored inside
    // endDrag itself.
    EXPECT_EQ(sprite("arrow_vertical")->color(), Color(1, 1, 1, 1));
    // As many steps as completed the fade earlier, enough for a dimming left running to show.
    w.step(30);
    EXPECT_EQ(sprite("arrow_vertical")->color(), Color(1, 1, 1, 1)) << "the dimming must not resume";
    EXPECT_EQ(sprite("arrow_horizontal")->color(), red);
    EXPECT_EQ(sprite("arrow_rotate")->color(), Color(1, 1, 1, 1));
}

TEST_F(MovableFixture, AimAndMirrorMessage) {
    EXPECT_NEAR(PlatMovableCtrl::GetAim({1, 1}, {2, 1}), 0, 1e-5f);
    EXPECT_NEAR(PlatMovableCtrl::GetAim({0, 0}, {0, 3}), 90, 1e-4f);
    // Aim is in degrees from the first point to the second and is signed: down and to the left
    // reads -135, not 225.
    EXPECT_NEAR(PlatMovableCtrl::GetAim({0, 0}, {-1, -1}), -135, 1e-4f);
    PlatMovableCtrl& b = makeBase({.type = MovableType::Move}, vec3(1, 2, 0));
    w.world.sendMessage(b.gameObject(), "reversePlatform");
    expectNear(b.transform().position(), vec3(1, 2, 0), "a base takes no action of its own");
    for (const auto& line : w.log.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace tumble
