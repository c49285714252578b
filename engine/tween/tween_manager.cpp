/*
 * Owns the top-level tweens and gives them time, in creation order, from two separate passes: one
 * for the frame clock and one for fixed steps. add() takes a new tween in and decides whether the
 * pass that is due may give it time; adopt() moves one out to a sequence. Ended tweens and emptied
 * slots stay in the list until a pass has finished its loop, so the queries and bulk calls skip
 * them by state.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/tween/sequence_core.h"

namespace tumble {

TweenManager::TweenManager(World& world) : world_(world) {}

TweenManager::~TweenManager() {
    // Handles read inactive while the cores (and what their callbacks captured) go.
    for (auto& c : running_)
        if (c) c->state_ = TweenCore::State::Killed;
    running_.clear();
}

Ref<TweenCore> TweenManager::add(std::unique_ptr<TweenCore> core) {
    // Before or during this frame's pass: no time from it (see the class comment).
    const Time& time = world_.time();
    // If frame 7 is running and the last pass was in frame 6, the pass of this frame is still to
    // come and the tween is fresh. If the last pass was in frame 7, the tween takes the whole of
    // the next frame.
    const bool passDue = world_.inFrame() && lastPassFrame_ != time.frameCount();
    // The frame number is recorded before the pass starts, so a tween created by a callback during
    // the pass is only recognised through the counter.
    core->fresh_ = passDue || advancing_ > 0;
    const bool fixedPassDue = time.inFixedStep() && lastFixedPassTime_ != time.fixedTime();
    core->freshFixed_ = fixedPassDue || advancingFixed_ > 0;
    // Taken before the move below, which leaves `core` empty.
    Ref<TweenCore> ref = core->ref();
    running_.push_back(std::move(core));
    return ref;
}

// Leaves an empty slot instead of erasing it, so a pass that is under way keeps its indices.
std::unique_ptr<TweenCore> TweenManager::adopt(TweenCore& core) {
    // Usually the tween was created just before: search from the newest.
    for (size_t i = running_.size(); i-- > 0;)
        if (running_[i].get() == &core) return std::move(running_[i]);
    return nullptr;
}

void TweenManager::advance(float scaledDt) {
    lastPassFrame_ = world_.time().frameCount();
    pass(TweenUpdate::Frame, scaledDt);
}

void TweenManager::advanceFixed(float fixedDt) {
    lastFixedPassTime_ = world_.time().fixedTime();
    pass(TweenUpdate::FixedStep, fixedDt);
}

void TweenManager::pass(TweenUpdate clock, float dt) {
    int& advancing = clock == TweenUpdate::Frame ? advancing_ : advancingFixed_;
    ++advancing;
    // Indexing, not iterators: callbacks may add tweens, which join this pass with no time.
    for (size_t i = 0; i < running_.size(); ++i) {
        // Points to the tween itself, not to its slot, because a callback that adds tweens can
        // make the vector reallocate.
        TweenCore* c = running_[i].get();
        if (!c || c->update_ != clock) continue;
        bool& fresh = clock == TweenUpdate::Frame ? c->fresh_ : c->freshFixed_;
        // A fresh tween is still advanced, by zero, so without a delay it reads and applies its
        // start in this pass.
        const double step = fresh ? 0.0 : dt;
        fresh = false;
        c->advance(step);
    }
    --advancing;
    // Runs after the loop because erasing shifts the indices. The remaining tweens keep their
    // creation order.
    std::erase_if(running_,
                  [](const std::unique_ptr<TweenCore>& c) { return !c || c->state_ != TweenCore::State::Alive; });
}

ValueTween<float> TweenManager::toAlpha(GameObject* target, Getter<vec4> getColor, Setter<vec4> setColor,
                                        float endAlpha, float duration) {
    auto get = [getColor] { return getColor().a; };
    auto set = [getColor, setColor](float a) {
        vec4 c = getColor();
        c.a = a;
        setColor(c);
    };
    return to<float>(target, std::move(get), std::move(set), endAlpha, duration);
}

Sequence TweenManager::sequence(GameObject* target) {
    return Sequence(add(std::make_unique<SequenceCore>(*this, target)));
}

template <class F>
int TweenManager::forEachOf(const GameObject& target, F&& f) {
    int n = 0;
    // Only those running now: completing may start new tweens for the same target.
    const size_t count = running_.size();
    // The size is checked again on each turn because the calls below can run callbacks that change
    // the list.
    for (size_t i = 0; i < count && i < running_.size(); ++i) {
        TweenCore* c = running_[i].get();
        if (!c || !c->isActive() || !c->hasTarget_ || c->target() != &target) continue;
        f(*c);
        // Also counts a tween that is completed from its own callback and so finishes only after
        // its current update.
        ++n;
    }
    return n;
}

int TweenManager::killTweensOf(const GameObject& target, bool complete) {
    return forEachOf(target, [complete](TweenCore& c) { c.kill(complete); });
}

int TweenManager::completeTweensOf(const GameObject& target, bool withCallbacks) {
    return forEachOf(target, [withCallbacks](TweenCore& c) { c.complete(withCallbacks); });
}

// Paused tweens and those still in their delay count as well.
bool TweenManager::isTweening(const GameObject& target) const {
    return std::any_of(running_.begin(), running_.end(), [&](const std::unique_ptr<TweenCore>& c) {
        return c && c->isActive() && c->hasTarget_ && c->target() == &target;
    });
}

// The size of the list would be too high, since ended tweens stay in it until a pass removes them.
size_t TweenManager::activeCount() const {
    return std::count_if(running_.begin(), running_.end(),
                         [](const std::unique_ptr<TweenCore>& c) { return c && c->isActive(); });
}

}  // namespace tumble
