#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/punch.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/tween/value_core.h"

namespace tumble {

class GameObject;
class World;

/// Creates tweens and sequences and advances every running one once per frame, in creation
/// order, after coroutines resume and before lateUpdate (World::tweens()). Callbacks may
/// create and kill tweens, their own included, while tweens advance.
///
/// Every tween is bound to a target object, or to none (nullptr). A tween whose target has
/// been destroyed (or marked for destruction) is killed silently at the next advance and
/// never calls its getter or setter again, so these may capture raw pointers into the target.
///
/// Timing: a tween created during a frame before or during the tween pass takes no time from
/// that pass (it reads and applies its start there); one created after it, or between
/// frames, takes the whole of the next frame. So a 0.5 s tween created in an update reaches
/// its end on the same frame as a `co_await wait(0.5)` started there resumes.
///
/// Tweens set to TweenUpdate::FixedStep skip the frame pass: they advance in every fixed
/// step by the fixed step, after the components' fixedUpdate and before physics steps, so
/// the values they write are those of the step's time whatever the frame rate. The same
/// rule holds per step: one created in a fixed step before or during its tween pass takes
/// no time from it; one created anywhere else takes the whole of the next step.
class TweenManager {
public:
    explicit TweenManager(World& world);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// Called by the world once per frame with the scaled frame time: advances the tweens
    /// on the frame clock.
    void advance(float scaledDt);
    /// Called by the world in every fixed step with the step: advances the tweens on the
    /// fixed-step clock.
    void advanceFixed(float fixedDt);

    /// Tweens a value from the getter's value (read when the tween starts) to `end` over
    /// `duration` seconds, writing it through `setter` on every update. T is float, int
    /// (rounded half to even), vec3, vec4 (a colour) or quat (rotations take the shortest way).
    template <Tweenable T>
    ValueTween<T> to(GameObject* target, std::type_identity_t<Getter<T>> getter, std::type_identity_t<Setter<T>> setter,
                     T end, float duration) {
        return ValueTween<T>(
            add(std::make_unique<ValueCore<T>>(target, std::move(getter), std::move(setter), end, duration)));
    }

    /// Tweens the alpha of a colour reached through `getColor`/`setColor`; the other
    /// channels are read afresh on each update and written back unchanged.
    ValueTween<float> toAlpha(GameObject* target, Getter<vec4> getColor, Setter<vec4> setColor, float endAlpha,
                              float duration);

    /// Kicks a value towards start + `amount` and lets it swing back through the start and
    /// settle there; it ends exactly on the start. `vibrato` is the number of swings (each
    /// one way or the other, the first towards the kick); `elasticity` in [0, 1] scales the
    /// swings past the start (1: as far past it as towards the kick, 0: never past it).
    template <Punchable T>
    Tween punch(GameObject* target, std::type_identity_t<Getter<T>> getter, std::type_identity_t<Setter<T>> setter,
                T amount, float duration, int vibrato = 10, float elasticity = 1) {
        return Tween(add(std::make_unique<PunchCore<T>>(target, std::move(getter), std::move(setter), amount, duration,
                                                        vibrato, elasticity)));
    }

    /// An empty sequence; killed with its target (nullptr: none).
    Sequence sequence(GameObject* target = nullptr);

    /// Kills every running tween and sequence bound to `target` (through complete(true)
    /// with `complete`); tweens inside sequences go with their sequence. Returns how many.
    int killTweensOf(const GameObject& target, bool complete = false);
    /// Completes every running tween and sequence bound to `target`. Returns how many.
    int completeTweensOf(const GameObject& target, bool withCallbacks = true);
    /// Whether a running tween or sequence is bound to `target`.
    bool isTweening(const GameObject& target) const;
    /// Running tweens and sequences, not counting those inside sequences.
    size_t activeCount() const;

private:
    friend class SequenceCore;

    Ref<TweenCore> add(std::unique_ptr<TweenCore> core);
    /// Hands a running tween over to a sequence; nullptr when it is not one of ours.
    std::unique_ptr<TweenCore> adopt(TweenCore& core);
    template <class F>
    int forEachOf(const GameObject& target, F&& f);
    void pass(TweenUpdate clock, float dt);

    World& world_;
    std::vector<std::unique_ptr<TweenCore>> running_;  // creation order; emptied slots until the pass ends
    std::int64_t lastPassFrame_ = -1;
    double lastFixedPassTime_ = -1;  // the fixed time of the last fixed-step pass
    int advancing_ = 0;       // inside the frame pass
    int advancingFixed_ = 0;  // inside a fixed-step pass
};

}  // namespace tumble
