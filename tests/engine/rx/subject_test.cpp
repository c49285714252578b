/*
 * Checks how a Subject delivers values while its subscriber list changes: handlers run in
 * subscription order, and may subscribe, dispose or even destroy the subject in the middle of an
 * emission. Most tests append to a list of calls and compare the whole sequence, so an extra,
 * absent or reordered call shows up. The last test ties a subscription to a component's lifetime
 * instead of an explicit dispose.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/rx/subject.h"
#include "tests/support/test_world.h"

namespace tumble {
namespace {

using rx::Subject;
using rx::Subscription;
using Calls = std::vector<std::string>;

TEST(RxSubject, CallsSubscribersInSubscriptionOrderUntilDisposed) {
    Subject<int> s;
    Calls calls;
    Subscription a = s.asObservable().subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    Subscription b = s.asObservable().subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    Subscription c = s.asObservable().subscribe([&](int v) { calls.push_back("c" + std::to_string(v)); });
    s.onNext(1);
    b.dispose();
    b.dispose();  // twice is harmless
    s.onNext(2);
    EXPECT_EQ(calls, (Calls{"a1", "b1", "c1", "a2", "c2"}));
    EXPECT_TRUE(b.isDisposed());
    EXPECT_FALSE(a.isDisposed());
    // A default-constructed Subscription counts as already ended.
    EXPECT_TRUE(Subscription().isDisposed());
}

TEST(RxSubject, HandlersMaySubscribeAndDisposeDuringEmission) {
    Subject<int> s;
    Calls calls;
    // Declared up front because the handlers capture them by reference and use them before or
    // while they are assigned.
    Subscription late, self, later, earlier;
    earlier = s.asObservable().subscribe([&](int v) { calls.push_back("earlier" + std::to_string(v)); });
    // Its Subscription is dropped and it still receives 2, so letting go of the handle does not
    // unsubscribe.
    s.asObservable().subscribe([&](int v) {
        calls.push_back("first" + std::to_string(v));
        if (v != 1) return;
        later.dispose();    // not called for this value, though it comes after us
        earlier.dispose();  // already called for this value
        late = s.asObservable().subscribe([&](int w) { calls.push_back("late" + std::to_string(w)); });
    });
    self = s.asObservable().subscribe([&](int v) {
        calls.push_back("self" + std::to_string(v));
        self.dispose();
    });
    later = s.asObservable().subscribe([&](int v) { calls.push_back("later" + std::to_string(v)); });

    // Value 1 runs earlier, first and self; first has disposed later by then, and late must wait.
    // Value 2 finds only first and late.
    s.onNext(1);
    s.onNext(2);
    // The subscriber added during emission starts with the next value.
    EXPECT_EQ(calls, (Calls{"earlier1", "first1", "self1", "first2", "late2"}));
}

TEST(RxSubject, DestroyingTheSubjectInsideAHandlerEndsEverySubscription) {
    auto s = std::make_unique<Subject<int>>();
    // Kept apart from the subject, since `s` is null once the first handler has run.
    rx::Observable<int> stream = s->asObservable();
    Calls calls;
    Subscription killer = stream.subscribe([&](int) {
        calls.push_back("killer");
        s.reset();  // a button destroyed by its own click
    });
    Subscription after = stream.subscribe([&](int) { calls.push_back("after"); });
    // The subject is destroyed while this call is still running, so the emission has to stop
    // cleanly before reaching "after".
    s->onNext(1);
    EXPECT_EQ(calls, (Calls{"killer"}));
    EXPECT_TRUE(killer.isDisposed());
    EXPECT_TRUE(after.isDisposed());
    // The stream outlives its subject: subscribing now gives an ended subscription.
    EXPECT_TRUE(stream.subscribe([&](int) { calls.push_back("zombie"); }).isDisposed());
}

TEST(RxSubject, SubscriptionBoundToAComponentEndsWithIt) {
    test::TestWorld tw;
    Subject<int> contacts;  // fed by a collider that outlives the listener
    GameObject& obj = tw.world.createObject("listener");
    Component& listener = obj.addComponent<Component>();
    int calls = 0;
    Subscription sub = contacts.asObservable().subscribe([&](int) { ++calls; }).addTo(listener);
    contacts.onNext(1);
    tw.world.destroy(obj);
    // A frame passes before the next value, so the test does not require the subscription to end
    // inside destroy() itself.
    tw.step();
    contacts.onNext(2);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(sub.isDisposed());
    // The subject has released the handler, not merely skipped it.
    EXPECT_FALSE(contacts.hasObservers());
}

}  // namespace
}  // namespace tumble
