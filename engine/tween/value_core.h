#pragma once
#include <concepts>
#include <functional>

#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_core.h"

namespace tumble {

template <class T>
using Getter = std::function<T()>;
template <class T>
using Setter = std::function<void(T)>;

/// How a tweened type moves from `a` to `b`: `towards` picks the end the path heads for
/// (once, when the tween starts), `lerp` gives the value at eased progress `e`.
template <class T>
struct TweenValue;

template <>
struct TweenValue<float> {
    static float towards(float, float b) { return b; }
    static float lerp(float a, float b, double e) { return a + (b - a) * static_cast<float>(e); }
};

template <>
struct TweenValue<vec3> {
    static vec3 towards(vec3, vec3 b) { return b; }
    static vec3 lerp(vec3 a, vec3 b, double e) { return a + (b - a) * static_cast<float>(e); }
};

/// Colours (rgba).
template <>
struct TweenValue<vec4> {
    static vec4 towards(vec4, vec4 b) { return b; }
    static vec4 lerp(vec4 a, vec4 b, double e) { return a + (b - a) * static_cast<float>(e); }
};

/// Integers: the value is rounded half to even on every update.
template <>
struct TweenValue<int> {
    static int towards(int, int b) { return b; }
    static int lerp(int a, int b, double e) {
        return roundHalfToEven(static_cast<double>(a) + (static_cast<double>(b) - a) * e);
    }
};

/// Rotations take the shortest way: q and -q are the same rotation, so the end is flipped
/// into the start's hemisphere and the path is a plain slerp.
template <>
struct TweenValue<quat> {
    static quat towards(quat a, quat b) { return glm::dot(a, b) < 0 ? -b : b; }
    static quat lerp(quat a, quat b, double e) { return glm::normalize(glm::mix(a, b, static_cast<float>(e))); }
};

template <class T>
concept Tweenable = requires(T a, T b, double e) {
    { TweenValue<T>::towards(a, b) } -> std::same_as<T>;
    { TweenValue<T>::lerp(a, b, e) } -> std::same_as<T>;
};

/// A tween of one value between a start (read from the getter when the tween starts, or
/// given by from()) and an end, written through the setter on every update.
template <Tweenable T>
class ValueCore final : public TweenCore {
public:
    ValueCore(GameObject* target, Getter<T> get, Setter<T> set, T end, float duration)
        : TweenCore(target),
          get_(std::move(get)),
          set_(std::move(set)),
          end_(end),
          duration_(duration > 0 ? duration : 0) {}

    /// Starts from `value` instead of the getter's; before the tween starts.
    void setFrom(T value) {
        start_ = value;
        hasFrom_ = true;
    }
    void setEase(Ease ease) { ease_ = ease; }
    double loopDuration() const override { return duration_; }

private:
    void begin() override {
        if (!hasFrom_) start_ = get_();
        path_ = TweenValue<T>::towards(start_, end_);
    }

    void moveTo(double t, bool silent) override {
        playTime_ = t;
        const double x = progressAt(t);
        // The two ends are written as given, free of any interpolation residue.
        if (x >= 1)
            set_(end_);
        else if (x <= 0)
            set_(start_);
        else
            set_(TweenValue<T>::lerp(start_, path_, evaluate(ease_, x)));
        fireUpdate(silent);
    }

    Getter<T> get_;
    Setter<T> set_;
    T start_{};
    T end_;
    T path_{};  // the end the interpolation heads for
    double duration_;
    Ease ease_ = Ease::OutQuad;
    bool hasFrom_ = false;
};

}  // namespace tumble
