// co_await on a tween handle inside a coroutine.
#include <gtest/gtest.h>

#include "tests/engine/tween/tween_fixture.h"

namespace tumble {
namespace {

class TweenAwait : public test::TweenFixture {};

struct Awaiter : Component {
    // Zero means still waiting; the tests resume at later frames, so it cannot be mistaken for a
    // result.
    std::int64_t resumedAt = 0;
    // Takes the handle by value, so the coroutine frame keeps its own copy. It writes to this
    // component after the wait, so it is started on the same component, whose end also ends the
    // coroutine.
    Task await(Tween t) {
        co_await t;
        resumedAt = world().time().frameCount();
    }
};

TEST_F(TweenAwait, ResumesOnTheFirstFrameAfterTheTweenCompletes) {
    Awaiter& a = obj.addComponent<Awaiter>();
    std::int64_t completedAt = 0;
    Tween t = linear(1, 0.5f).onComplete([&] { completedAt = tw.world.time().frameCount(); });
    a.startCoroutine(a.await(t));
    tw.step(30);
    EXPECT_EQ(completedAt, 30);
    // On frame 30 the coroutine has had its turn before the tween completes, so it sees the end on
    // frame 31.
    EXPECT_EQ(a.resumedAt, 0) << "coroutines run before tweens within a frame";
    tw.step();
    EXPECT_EQ(a.resumedAt, 31);
}

TEST_F(TweenAwait, AKilledTweenOrSequenceAlsoEndsTheWait) {
    Awaiter& a = obj.addComponent<Awaiter>();
    Awaiter& b = obj.addComponent<Awaiter>();
    Tween t = linear(1, 5);
    // Loops for ever, so the kill is the only thing in this test that can end the wait.
    Sequence s = tweens().sequence().append(linear(2, 5)).setLoops(-1);
    a.startCoroutine(a.await(t));
    b.startCoroutine(b.await(s));
    tw.step(3);
    // Both kills happen between frames 3 and 4, and the waits notice them on frame 4. Whether the
    // kill asks for completion makes no difference to the waiting side.
    t.kill();
    s.kill(true);
    tw.step();
    EXPECT_EQ(a.resumedAt, 4);
    EXPECT_EQ(b.resumedAt, 4);
}

}  // namespace
}  // namespace tumble
