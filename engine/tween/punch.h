#pragma once
#include <concepts>

#include "engine/core/math.h"
#include "engine/tween/tween_core.h"
#include "engine/tween/value_core.h"

namespace tumble {

/// Displacement of a punch at linear progress `x` in [0, 1], as a fraction of the punch:
/// a kick towards the punch that swings back and forth about the start, `vibrato` swings
/// in all (each swing one way or the other, the first one towards the punch and reaching
/// it), under an envelope that then decays to nothing at x = 1. Swings past the start are scaled by
/// `elasticity` (0: never past the start, 1: as far past it as towards the punch).
double punchCurve(double x, int vibrato, float elasticity);

template <class T>
concept Punchable = std::same_as<T, float> || std::same_as<T, vec3>;

/// An elastic kick of a value away from its start (read when the punch starts) by
/// `amount`; it settles back and ends exactly on the start.
template <Punchable T>
class PunchCore final : public TweenCore {
public:
    PunchCore(GameObject* target, Getter<T> get, Setter<T> set, T amount, float duration, int vibrato, float elasticity)
        : TweenCore(target),
          get_(std::move(get)),
          set_(std::move(set)),
          amount_(amount),
          duration_(duration > 0 ? duration : 0),
          vibrato_(vibrato < 1 ? 1 : vibrato),
          elasticity_(elasticity < 0   ? 0
                      : elasticity > 1 ? 1
                                       : elasticity) {}

    double loopDuration() const override { return duration_; }

private:
    void begin() override { start_ = get_(); }

    void moveTo(double t, bool silent) override {
        playTime_ = t;
        const double x = progressAt(t);
        if (x <= 0 || x >= 1)
            set_(start_);  // the very start value, not start + amount * 0
        else
            set_(start_ + amount_ * static_cast<float>(punchCurve(x, vibrato_, elasticity_)));
        fireUpdate(silent);
    }

    Getter<T> get_;
    Setter<T> set_;
    T amount_;
    T start_{};
    double duration_;
    int vibrato_;
    float elasticity_;
};

}  // namespace tumble
