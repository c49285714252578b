/*
 * Runs the tutorial's drag guide and tap hint in a simulated world and checks them frame by frame.
 * The drag guide tests hand a base to setDodai, advance the clock to fixed moments of a
 * three-second loop, and compare the ghost's position and the finger's scale with what that moment
 * should show. The tap hint test builds a stage with a start point, then samples the finger's
 * scale over many frames. The last test reads the finger texture's pixels directly and checks the
 * sizes and material that the drag guide template produces.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/tween/tween_manager.h"
#include "game/content/tutorial_templates.h"
#include "game/mechanics/tap_hint_ctrl.h"
#include "game/mechanics/tutorial_move_to.h"
#include "game/stage/stage_ctrl.h"
#include "game/stage/stage_manager.h"
#include "tests/support/test_world.h"

namespace tumble {
namespace {

// Members initialise in declaration order, and each reference leans on those above it: the world
// comes first, then the stage, then the guide parented under that stage. Reordering them would use
// objects that do not exist yet.
struct GuideFixture : ::testing::Test {
    test::TestWorld w;
    GameObject& stage = w.world.createObject("Stage");
    GameObject& base = stage.addChild("base");
    GameObject& guideObj = w.world.instantiate(*buildDragGuideTemplate(), &stage);
    TutorialMoveTo& guide = *guideObj.getComponent<TutorialMoveTo>();

    GuideFixture() {
        base.transform().setPosition(vec3(1.2f, -1.5f, 0.2f));
        base.transform().setLocalEulerAngles(vec3(0, 0, -28));
    }
    vec3 ghost() const { return guide.dodai->transform().position(); }
    float press() const { return guide.finger->transform().localScale().x; }
    // Steps to t seconds after t0 rather than by t seconds, so successive calls with one t0 do not
    // add up their frame rounding. The small epsilon keeps a clock that lands a hair short of the
    // mark from taking an extra frame.
    void until(double t, double t0) {
        while (w.now() < t0 + t - 1e-6) w.step();
    }
};

void expectAt(vec3 got, vec3 want, const std::string& what) {
    EXPECT_NEAR(glm::length(got - want), 0, 2e-3f) << what << ": (" << got.x << ", " << got.y << ", " << got.z << ")";
}

TEST_F(GuideFixture, EachThreeSecondCycleStartsFromWhereTheRealBaseStandsNow) {
    ASSERT_TRUE(guide.dodai && guide.finger);
    EXPECT_TRUE(guide.dodai->isAncestorOf(*guide.finger)) << "the finger travels with the ghost";
    const vec3 target = guide.dodaiTo;
    EXPECT_EQ(target, vec3(-1.19f, 1.33f, 0));

    guide.setDodai(base);
    const double t0 = w.now();
    w.step();
    expectAt(ghost(), base.transform().position(), "the ghost jumps onto the real base");
    // The tilt was set as -28, but the angle is read back in the 0 to 360 range, so 332 is
    // expected.
    EXPECT_NEAR(guide.dodai->transform().eulerAngles().z, 360 - 28, 0.05f) << "and lies at its tilt";
    EXPECT_NEAR(press(), 1.3f, 0.02f);
    until(0.5, t0);
    EXPECT_NEAR(press(), 0.8f, 1e-3f) << "pressed";
    until(1.0, t0);
    expectAt(ghost(), base.transform().position(), "waits before the drag");
    // The drag runs from 1.0 to 2.5, so 1.75 is halfway in time. Only the two ends bound x here,
    // which leaves the easing curve free to change.
    until(1.75, t0);
    EXPECT_LT(ghost().x, 1.2f);
    EXPECT_GT(ghost().x, -1.19f);
    until(2.5, t0);
    expectAt(ghost(), target, "dragged to the target");
    // Moved during the rest, so the check at 2.95 shows that the running cycle ignores the change,
    // and the one at 3.05 that the restart at 3.0 reads the position afresh.
    base.transform().setPosition(vec3(0.4f, 2.5f, 0));  // the player moves the real base
    until(2.95, t0);
    expectAt(ghost(), target, "rests there");
    EXPECT_NEAR(press(), 0.8f, 1e-3f) << "still pressed through the rest";
    until(3.05, t0);
    expectAt(ghost(), vec3(0.4f, 2.5f, 0), "the next cycle starts from the new place");
    EXPECT_NEAR(press(), 1.3f, 0.02f);
    // 5.5 is the second cycle's 2.5, the end of its drag.
    until(5.5, t0);
    expectAt(ghost(), target, "and drags again");
    // A whole looping cycle counts as one tween, so a second one here would mean that the restart
    // stacked cycles.
    EXPECT_EQ(w.world.tweens().activeCount(), 1u);
}

TEST_F(GuideFixture, ASecondSetDodaiReplacesTheCycleAtOnceAndWithoutOneNothingMoves) {
    w.simulate(2);
    expectAt(guide.dodai->transform().localPosition(), vec3(0), "no base given, no animation");
    EXPECT_EQ(w.world.tweens().activeCount(), 0u);

    guide.setDodai(base);
    w.simulate(1.2);  // mid-slide
    GameObject& other = stage.addChild("other base");
    other.transform().setPosition(vec3(-0.5f, 0.5f, 0));
    // The first cycle is still writing the ghost's position at this point. Were it left running,
    // it would fight the new one over the same transform.
    guide.setDodai(other);
    w.step();
    expectAt(ghost(), vec3(-0.5f, 0.5f, 0), "the new cycle starts at once");
    EXPECT_EQ(w.world.tweens().activeCount(), 1u) << "the old cycle is gone";
    const double t0 = w.now();
    until(2.5, t0);
    expectAt(ghost(), guide.dodaiTo, "one clean cycle");
    until(3.02, t0);
    expectAt(ghost(), vec3(-0.5f, 0.5f, 0), "and the next from the new base");
}

TEST(TutorialHints, TheTapHintStandsAtTheStagesStartAndPulses) {
    test::TestWorld w;
    StageManager& manager = w.world.createObject("StageManager").addComponent<StageManager>();
    GameObject& stageRoot = w.world.createObject("stage");
    stageRoot.transform().setPosition(vec3(0, 0.5f, 0));
    GameObject& start = stageRoot.addChild("_Start");
    start.transform().setLocalPosition(vec3(1.5f, 4, 0));
    // The stage has to be current before the hint takes its first step, because the hint's
    // position comes from that stage's start point.
    manager.crntStage = stageRoot.addComponent<StageCtrl>().refAs<StageCtrl>();

    GameObject& hint = w.world.instantiate(*buildTapHintTemplate(), nullptr);
    TapHintCtrl& ctrl = *hint.getComponent<TapHintCtrl>();
    ASSERT_TRUE(ctrl.finger);
    w.step();
    // The start's local (1.5, 4, 0) under a root at (0, 0.5, 0) gives (1.5, 4.5, 0) in the world.
    expectAt(hint.transform().position(), vec3(1.5f, 4.5f, 0) + ctrl.offset, "at the start point");
    EXPECT_LT(ctrl.offset.z, 0) << "in front of the character, toward the camera";
    // Each begins at the other's expected end, so a finger that never scales cannot satisfy both
    // checks below.
    float smallest = 1, largest = 0;
    for (int i = 0; i < 180; ++i) {
        w.step();
        smallest = std::min(smallest, ctrl.finger->transform().localScale().x);
        largest = std::max(largest, ctrl.finger->transform().localScale().x);
    }
    EXPECT_NEAR(smallest, ctrl.pulseScale, 0.02f);
    EXPECT_NEAR(largest, 1, 0.02f);
    EXPECT_TRUE(w.world.tweens().isTweening(*ctrl.finger)) << "pulses for ever";
}

TEST(TutorialHints, TheFingerPictureIsAHandWithATransparentSurround) {
    auto tex = makeFingerTexture();
    ASSERT_EQ(tex->width(), 96);
    ASSERT_EQ(tex->height(), 128);
    // Pixels are stored row by row with four bytes each, alpha last: (46, 30) reads byte (30 * 96
    // + 46) * 4 + 3 = 11707. Rows run from the fingertip down to the fist.
    auto alpha = [&](int x, int y) { return tex->pixels()[(y * tex->width() + x) * 4 + 3]; };
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_EQ(alpha(90, 10), 0);
    EXPECT_EQ(alpha(46, 30), 255) << "the index finger";
    EXPECT_EQ(alpha(50, 85), 255) << "the fist";
    EXPECT_EQ(alpha(46, 2), 0) << "above the fingertip";
    auto tpl = buildDragGuideTemplate();
    test::TestWorld w;
    GameObject& guide = w.world.instantiate(*tpl);
    auto* sprite = guide.getComponentInChildren<SpriteRenderer>();
    ASSERT_TRUE(sprite);
    EXPECT_NEAR(sprite->size().y, 0.6f, 1e-5f);
    auto* ghost = guide.findChild("dodai")->getComponent<MeshRenderer>();
    ASSERT_TRUE(ghost && ghost->sharedMaterial());
    EXPECT_TRUE(ghost->sharedMaterial()->transparent());
    EXPECT_NEAR(ghost->worldBounds().size().x, 2.0f, 0.01f) << "as long as the tutorial stage's base";
}

}  // namespace
}  // namespace tumble
