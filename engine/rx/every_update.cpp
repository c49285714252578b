/*
 * Turns the world's frame signals into streams tied to an owning component. Each subscribe
 * connects its own handler to the signal, and disposing the subscription disconnects it. The owner
 * is looked up afresh through a Ref on every signal, and its cleanup disposes whatever
 * subscriptions are left.
 */
#include "engine/rx/every_update.h"

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/rx/source_link.h"

namespace tumble::rx {

namespace {

// One stream per frame signal of the world; `signal` picks which.
Observable<Unit> everySignal(Component& owner, Signal<>& (World::*signal)()) {
    Ref<Component> ref = owner.refAs<Component>();
    return Observable<Unit>([ref, signal](const detail::StatePtr& state, detail::Next<Unit> next) {
        Component* c = ref.get();
        // The stream can be kept longer than its owner; subscribing then ends at once.
        if (!c) {
            state->dispose();
            return;
        }
        World* world = &c->world();
        detail::SourceLink link;
        auto id = (world->*signal)().connect([ref, state, next = std::move(next), hold = link.holder()] {
            Component* c = ref.get();
            if (!c) {
                // Subscribed after the component's cleanups had run: end here instead.
                state->dispose();
                return;
            }
            // While the owner is inactive the frame is skipped, not saved up, and the subscription
            // stays.
            if (!c->isDestroyed() && c->isActiveAndEnabled()) next(Unit{});
        });
        state->onDispose([world, signal, id, link] {
            // The raw World pointer is used only once held() has returned true.
            if (link.held()) (world->*signal)().disconnect(id);
        });
        // A weak pointer, so that the owner's cleanup list does not keep ended subscriptions
        // alive.
        c->addCleanup([weak = std::weak_ptr<detail::SubscriptionState>(state)] {
            if (auto s = weak.lock()) s->dispose();
        });
    });
}

}  // namespace

Observable<Unit> everyUpdate(Component& owner) { return everySignal(owner, &World::updateSignal); }

Observable<Unit> everyFixedUpdate(Component& owner) { return everySignal(owner, &World::fixedUpdateSignal); }

}  // namespace tumble::rx
