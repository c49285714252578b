/*
 * Checks the per-frame and per-fixed-step streams that belong to a component: when they fire
 * relative to the component's own callbacks, and when they stop. Each test subscribes counting or
 * recording handlers, steps a test world and compares the counts. Disabling or deactivating the
 * owner only pauses the frame stream, while destroying it ends the subscriptions and leaves the
 * world's signal empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rx/every_update.h"
#include "tests/support/test_world.h"

namespace tumble {
namespace {

using rx::Subscription;
using Calls = std::vector<std::string>;

// Logs its update() into a list shared with the stream handlers, so one sequence shows their
// relative order.
struct Recorder : Component {
    Calls* calls;
    std::string tag;
    Recorder(Calls* c, std::string t) : calls(c), tag(std::move(t)) {}
    void update() override { calls->push_back(tag + ".update"); }
};

TEST(RxEveryUpdate, EmitsAfterUpdateOnlyWhileActiveAndEnabled) {
    Calls calls;
    test::TestWorld tw;
    GameObject& parent = tw.world.createObject("parent");
    GameObject& obj = parent.addChild("obj");
    auto& a = obj.addComponent<Recorder>(&calls, "a");
    tw.world.createObject("other").addComponent<Recorder>(&calls, "b");
    // The returned Subscription is dropped, yet the handler keeps running: the handle's lifetime
    // does not control the stream.
    rx::everyUpdate(a).subscribe([&] { calls.push_back("a.frame"); });

    tw.step();
    EXPECT_EQ(calls, (Calls{"a.update", "b.update", "a.frame"}));  // after every component's update

    int frames = 0;
    rx::everyUpdate(a).subscribe([&] { ++frames; });
    // Applies the change, clears the count, then steps three frames, so the result is 3 or 0. Each
    // "off" below is followed by its "on", so the next case starts from a running stream.
    auto framesAfter = [&](auto change) {
        change();
        frames = 0;
        tw.step(3);
        return frames;
    };
    EXPECT_EQ(framesAfter([&] { a.setEnabled(false); }), 0);
    EXPECT_EQ(framesAfter([&] { a.setEnabled(true); }), 3);
    EXPECT_EQ(framesAfter([&] { obj.setActive(false); }), 0);
    EXPECT_EQ(framesAfter([&] { obj.setActive(true); }), 3);
    EXPECT_EQ(framesAfter([&] { parent.setActive(false); }), 0);
    EXPECT_EQ(framesAfter([&] { parent.setActive(true); }), 3);
}

TEST(RxEveryUpdate, EndsForGoodWithTheComponent) {
    enum class Kill { Object, Component };
    for (Kill kill : {Kill::Object, Kill::Component}) {
        SCOPED_TRACE(kill == Kill::Object ? "object destroyed" : "component destroyed");
        test::TestWorld tw;
        GameObject& obj = tw.world.createObject("obj");
        Component& c = obj.addComponent<Component>();
        obj.addComponent<Component>();  // a neighbour that lives on when only `c` dies
        auto frames = rx::everyUpdate(c);
        int first = 0, second = 0, shared = 0;
        Subscription a = frames.subscribe([&] {
            if (++first == 2) {
                // Destroyed mid-frame: later handlers of this component skip the rest of it.
                if (kill == Kill::Object)
                    tw.world.destroy(obj);
                else
                    tw.world.destroy(c);
            }
        });
        Subscription b = frames.subscribe([&] { ++second; });
        // Goes through share() and where() to show that the end also reaches subscribers further
        // down a chain.
        Subscription s = frames.share().where([] { return true; }).subscribe([&] { ++shared; });

        tw.step(5);
        // Frame 1 calls all three handlers. In frame 2 the first one destroys the owner, so the
        // other two stay at 1, and the remaining three frames add nothing.
        EXPECT_EQ(first, 2);
        EXPECT_EQ(second, 1);
        EXPECT_EQ(shared, 1);
        EXPECT_TRUE(a.isDisposed());
        EXPECT_TRUE(b.isDisposed());
        EXPECT_TRUE(s.isDisposed());
        EXPECT_TRUE(tw.world.updateSignal().empty());

        // A stream of a destroyed component has nothing left to give.
        Subscription late = frames.subscribe([&] { ++first; });
        EXPECT_TRUE(late.isDisposed());
        tw.step(2);
        EXPECT_EQ(first, 2);
        a.dispose();  // disposing again after the end is harmless
    }
}

TEST(RxEveryUpdate, FixedStreamFiresOncePerFixedStepBeforePhysicsAndEndsWithItsOwner) {
    struct Stepper : Component {
        int* steps;
        explicit Stepper(int* s) : steps(s) {}
        void fixedUpdate() override { ++*steps; }
    };
    // Declared before the world so that they outlive the component and handler that point to them.
    int componentSteps = 0, streamSteps = 0, mismatches = 0;
    test::TestWorld tw;
    auto& owner = tw.world.createObject("belt").addComponent<Stepper>(&componentSteps);
    rx::everyFixedUpdate(owner).subscribe([&] {
        ++streamSteps;
        // On the k-th call both counters must be k; if the stream fired first, componentSteps
        // would still be k - 1.
        mismatches += streamSteps != componentSteps;  // the component's fixedUpdate ran first
    });
    tw.simulate(1.0);
    // One simulated second is 50 fixed steps of 0.02 s.
    EXPECT_EQ(streamSteps, 50);
    EXPECT_EQ(mismatches, 0);
    tw.world.destroy(owner.gameObject());
    tw.simulate(1.0);
    EXPECT_EQ(streamSteps, 50);
    EXPECT_TRUE(tw.world.fixedUpdateSignal().empty());
}

}  // namespace
}  // namespace tumble
