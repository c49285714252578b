#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rx/subject.h"
#include "tests/support/test_world.h"

namespace tumble {
namespace {

using rx::Subject;
using rx::Unit;

TEST(RxOperators, WhereAndSelectFilterAndMapInChainOrder) {
    Subject<int> numbers;
    std::vector<std::string> seen;
    auto sub = numbers.asObservable()
                   .where([](int v) { return v % 2 == 1; })
                   .select([](int v) { return v * 10; })
                   .select([](int v) { return "#" + std::to_string(v); })
                   .subscribe([&](const std::string& s) { seen.push_back(s); });
    for (int v = 1; v <= 5; ++v) numbers.onNext(v);
    EXPECT_EQ(seen, (std::vector<std::string>{"#10", "#30", "#50"}));

    // A Unit stream takes functions of nothing, as click and frame handlers are written.
    Subject<Unit> clicks;
    bool gate = false;
    int counted = 0;
    clicks.asObservable().where([&] { return gate; }).select([] { return 1; }).subscribe([&](int n) {
        counted += n;
    });
    clicks.onNext({});
    gate = true;
    clicks.onNext({});
    clicks.onNext({});
    EXPECT_EQ(counted, 2);
}

TEST(RxOperators, TakeDeliversTheFirstValuesThenEndsTheSubscription) {
    struct Case {
        int count;
        std::vector<int> expected;
        bool endsAfterFive;
    };
    const Case cases[] = {
        {0, {}, true}, {1, {1}, true}, {3, {1, 2, 3}, true}, {5, {1, 2, 3, 4, 5}, true}, {7, {1, 2, 3, 4, 5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("take(" + std::to_string(c.count) + ")");
        Subject<int> numbers;
        std::vector<int> seen;
        auto sub = numbers.asObservable().take(c.count).subscribe([&](int v) { seen.push_back(v); });
        for (int v = 1; v <= 5; ++v) numbers.onNext(v);
        EXPECT_EQ(seen, c.expected);
        EXPECT_EQ(sub.isDisposed(), c.endsAfterFive);
        EXPECT_EQ(numbers.hasObservers(), !c.endsAfterFive);  // the source let go of it too
    }

    // A value pushed from inside the last handler is not one too many.
    Subject<int> numbers;
    std::vector<int> seen;
    numbers.asObservable().first().subscribe([&](int v) {
        seen.push_back(v);
        if (v < 100) numbers.onNext(v + 100);
    });
    numbers.onNext(1);
    numbers.onNext(2);
    EXPECT_EQ(seen, (std::vector<int>{1}));
}

// Pushes one value at each scaled time in `times` (seconds, from 0) through a 400 ms
// throttle on the world clock and returns the times that passed.
std::vector<double> throttled(test::TestWorld& tw, const std::vector<double>& times) {
    Subject<double> taps;
    std::vector<double> passed;
    auto sub = taps.asObservable().throttleFirst(400, tw.world).subscribe([&](double t) { passed.push_back(t); });
    double at = 0;
    for (double t : times) {
        if (t > at) {
            // One frame that ends exactly at t (the clock reads frame start times).
            tw.driver.setFrameTime(static_cast<float>((t - at) / tw.world.time().timeScale()));
            tw.step();
            at = t;
        }
        taps.onNext(t);
    }
    return passed;
}

TEST(RxOperators, ThrottleFirstDropsValuesInsideTheWindowOnTheScaledClock) {
    {
        test::TestWorld tw;
        tw.world.time().setMaximumDeltaTime(1.0f);
        // 0.40 is exactly the end of the first window, 0.81 past the end of the second (0.80).
        EXPECT_EQ(throttled(tw, {0, 0.1, 0.39, 0.40, 0.45, 0.81}), (std::vector<double>{0, 0.40, 0.81}));
    }
    {
        // Half speed: 0.3 s of scaled time is 0.6 s of real time, still inside the window.
        test::TestWorld tw;
        tw.world.time().setMaximumDeltaTime(1.0f);
        tw.world.time().setTimeScale(0.5f);
        EXPECT_EQ(throttled(tw, {0, 0.3, 0.4}), (std::vector<double>{0, 0.4}));
    }
}

}  // namespace
}  // namespace tumble
