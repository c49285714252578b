#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rx/every_update.h"
#include "engine/rx/subject.h"
#include "tests/support/test_world.h"

namespace tumble {
namespace {

using rx::Subject;
using rx::Subscription;
using Calls = std::vector<std::string>;

TEST(RxShare, OneUpstreamForAllSubscribersCalledInSubscriptionOrder) {
    Subject<int> source;
    int upstreamRuns = 0;
    auto shared = source.asObservable()
                      .select([&](int v) {
                          ++upstreamRuns;
                          return v;
                      })
                      .share();
    EXPECT_FALSE(source.hasObservers());  // connected at the first subscriber, not before

    Calls calls;
    auto tagged = [&](std::string tag) {
        return shared.subscribe([&calls, tag](int v) { calls.push_back(tag + std::to_string(v)); });
    };
    Subscription a = tagged("a"), b = tagged("b"), c = tagged("c");
    EXPECT_TRUE(source.hasObservers());
    source.onNext(1);
    source.onNext(2);
    EXPECT_EQ(upstreamRuns, 2);
    EXPECT_EQ(calls, (Calls{"a1", "b1", "c1", "a2", "b2", "c2"}));

    // Disconnected only when the last subscriber leaves; a new one connects again.
    a.dispose();
    c.dispose();
    EXPECT_TRUE(source.hasObservers());
    b.dispose();
    EXPECT_FALSE(source.hasObservers());
    calls.clear();
    Subscription d = tagged("d");
    source.onNext(3);
    EXPECT_EQ(calls, (Calls{"d3"}));
}

TEST(RxShare, UpstreamEndingEndsEveryDownstreamSubscription) {
    auto source = std::make_unique<Subject<int>>();
    auto shared = source->asObservable().share();
    Subscription a = shared.subscribe([](int) {});
    Subscription b = shared.subscribe([](int) {});
    source.reset();
    EXPECT_TRUE(a.isDisposed());
    EXPECT_TRUE(b.isDisposed());
}

/// What the pointer did during a frame, as the input layer will report it.
struct PointerFrame {
    bool pressed = false;  // went down this frame
    bool held = false;     // is down
    bool released = false;  // went up this frame
};

/// The stage's input loop: one shared per-frame stream, three subscriptions in order.
struct StageController : Component {
    const PointerFrame* pointer;
    Calls* calls;
    StageController(const PointerFrame* p, Calls* c) : pointer(p), calls(c) {}
    void rec(const char* what) { calls->push_back(std::to_string(world().time().frameCount()) + what); }
    void start() override {
        auto frames = rx::everyUpdate(*this).share();
        frames.where([this] { return pointer->pressed; }).subscribe([this] { rec("press"); });
        frames.where([this] { return pointer->held; }).subscribe([this] { rec("hold"); });
        frames.where([this] { return pointer->released; }).subscribe([this] { rec("release"); });
    }
};

TEST(RxShare, PressHoldReleaseRunInSubscriptionOrderEveryFrame) {
    Calls calls;
    test::TestWorld tw;
    PointerFrame pointer;
    GameObject& stage = tw.world.createObject("Stage");
    stage.addComponent<StageController>(&pointer, &calls);

    const PointerFrame script[] = {
        {},                    // frame 1: idle
        {true, true, false},   // 2: finger down
        {false, true, false},  // 3: dragging
        {false, false, true},  // 4: finger up
        {true, true, true},    // 5: a tap inside one frame
    };
    for (const PointerFrame& f : script) {
        pointer = f;
        tw.step();
    }
    EXPECT_EQ(calls, (Calls{"2press", "2hold", "3hold", "4release", "5press", "5hold", "5release"}));

    // The shared upstream is the stage's per-frame stream: it ends with the stage.
    EXPECT_FALSE(tw.world.updateSignal().empty());
    tw.world.destroy(stage);
    tw.step();
    EXPECT_TRUE(tw.world.updateSignal().empty());
}

}  // namespace
}  // namespace tumble
