#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/tween/tween_manager.h"
#include "tests/support/test_world.h"

namespace tumble::test {

/// Runs `fn` once, in the update of the next frame (a tween created there gets no time from that frame).
struct UpdateHook : Component {
    std::function<void()> fn;
    void update() override {
        if (!fn) return;
        auto f = std::move(fn);
        fn = nullptr;
        f();
    }
};

/// A world, an object to bind tweens to and a plain float to tween, with a count of how
/// often its setter ran. Frames last `frameTime` (quarter seconds make values exact).
class TweenFixture : public ::testing::Test {
protected:
    TestWorld tw;
    GameObject& obj = tw.world.createObject("obj");
    float value = 0;
    int sets = 0;

    TweenManager& tweens() { return tw.world.tweens(); }
    void setFrameTime(float seconds) { tw.driver.setFrameTime(seconds); }

    /// A tween of `value` to `end`.
    ValueTween<float> floatTween(float end, float duration, GameObject* target = nullptr) {
        return tweens().to<float>(
            target, [this] { return value; },
            [this](float v) {
                value = v;
                ++sets;
            },
            end, duration);
    }
    /// The same, with a linear ease so that values are easy to predict.
    ValueTween<float> linear(float end, float duration, GameObject* target = nullptr) {
        return floatTween(end, duration, target).setEase(Ease::Linear);
    }
    /// Runs `fn` in the next frame's update.
    void inNextUpdate(std::function<void()> fn) { obj.addComponent<UpdateHook>().fn = std::move(fn); }
};

}  // namespace tumble::test
