// The fixed-step clock: a rig whose bones carry kinematic bodies is posed at the physics
// steps' times, whatever the frames.
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/anim/animator_fixture.h"

namespace tumble {
namespace {

using test::rotX;
using test::sameRotation;

/// The chest's rotation at every fixed step, after the animator has posed it.
struct StepRecorder : Component {
    Transform* chest = nullptr;
    std::vector<quat> seen;
    void fixedUpdate() override { seen.push_back(chest->localRotation()); }
};

std::vector<quat> standUpAtSteps(float frameTime) {
    test::TestWorld tw;
    tw.driver.setFrameTime(frameTime);
    test::Rig3 rig{tw.world};
    Animator& a = rig.root.addComponent<Animator>(test::buildController(test::characterSettings()));
    a.setUpdate(AnimatorUpdate::FixedStep);
    a.setTrigger("standup_facedown");
    auto& rec = rig.root.addComponent<StepRecorder>();
    rec.chest = &rig.chest.transform();
    tw.step();
    if (rec.seen.empty()) {
        EXPECT_TRUE(sameRotation(rig.chest.transform().localRotation(), rotX(90))) << "posed when it starts";
    }
    while (rec.seen.size() < 30) tw.step();
    rec.seen.resize(30);
    return rec.seen;
}

TEST(AnimatorClock, OnTheFixedStepThePoseIsTheStepsWhateverTheFrameRate) {
    const std::vector<quat> at60 = standUpAtSteps(1.0f / 60);
    // The trigger is taken when it starts; each step then plays 0.02 s of the stand-up.
    EXPECT_TRUE(sameRotation(at60[0], rotX(88.2f)));
    EXPECT_TRUE(sameRotation(at60[24], rotX(45)));
    for (float frameTime : {1.0f / 30, 1.0f / 144, 0.07f}) EXPECT_EQ(standUpAtSteps(frameTime), at60) << frameTime;
}

}  // namespace
}  // namespace tumble
