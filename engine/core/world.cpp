/*
 * Owns the scene tree and runs it frame by frame: input, starts, fixed steps, pointer events,
 * updates, drawing, then destruction and any scene change. A component is awoken on creation, or
 * once the outermost instantiation ends, or when its object becomes active; it then waits in a
 * start queue that is looked at twice a frame. Destroying marks things at once but frees them at
 * the end of the frame. Hooks can create, destroy or deactivate objects at nearly any point, so
 * loops here go by index or through weak handles, and lists are swapped out before they are worked
 * through.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <iterator>

#include "engine/platform/log.h"
#include "engine/sched/scheduler.h"
#include "engine/tween/tween_manager.h"

namespace tumble {

World::World(Log* log) {
    if (!log) {
        ownLog_ = std::make_unique<StderrLog>();
        log = ownLog_.get();
    }
    log_ = log;
    // Hidden parent of the top-level objects, so that they need no special case in the child
    // lists. The GameObject constructor is private to its friends, which rules out make_unique.
    sceneRoot_.reset(new GameObject(*this, "", nullptr));
    scheduler_ = std::make_unique<Scheduler>(*this);
    tweens_ = std::make_unique<TweenManager>(*this);
}

World::~World() {
    // Keeps tearDown from calling objectDestroyed on the services. The scheduler, tweens and
    // services still exist while the components' last hooks run, and are released after the tree.
    tearingDown_ = true;
    // Run every remaining component's onDisable/onDestroy and cleanups, then free the tree.
    tearDown(*sceneRoot_);
    sceneRoot_.reset();
    tweens_.reset();
    scheduler_.reset();
    hooked_.clear();
    // Later services may use earlier ones: release in reverse order of registration.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
}

GameObject& World::createObject(std::string name, GameObject* parent) {
    GameObject* p = parent ? parent : sceneRoot_.get();
    assert(&p->world_ == this && "createObject: parent belongs to another world");
    p->children_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), p)));
    return *p->children_.back();
}

GameObject& World::instantiate(const Template& tpl, GameObject* parent, vec3 position, quat rotation) {
    // While the depth is above zero, new components are queued instead of awoken, so awake() sees
    // the finished hierarchy. A recipe that instantiates another template goes 1, 2, 1, 0, and the
    // flush happens at the final 0.
    ++instantiateDepth_;
    GameObject& root = createObject(tpl.name(), parent);
    // Placed before the recipe runs, so that the recipe can already read or build on the world
    // position.
    root.transform().setPosition(position);
    root.transform().setRotation(rotation);
    tpl.build(root);
    if (--instantiateDepth_ == 0) flushPendingAwake();
    return root;
}

size_t World::rootCount() const { return sceneRoot_->children_.size(); }

GameObject& World::root(size_t index) const { return *sceneRoot_->children_.at(index); }

GameObject* World::find(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // Top-level names may repeat, so a root whose subtree lacks the rest of the path does not end
    // the search. For "/a/b/c" the head is "a" and the rest is "b/c".
    for (auto& r : sceneRoot_->children_) {
        if (r->name() != head) continue;
        if (GameObject* found = r->find(rest)) return found;
    }
    return nullptr;
}

void World::sendMessage(GameObject& target, std::string_view message) {
    bool received = false;
    // Sizes are read again on each pass because a receiver may add components or receivers, which
    // can reallocate these vectors.
    for (size_t i = 0; i < target.components_.size(); ++i) {
        Component& c = *target.components_[i];
        for (size_t j = 0; j < c.receivers_.size(); ++j) {
            if (c.receivers_[j].first != message) continue;
            received = true;
            auto fn = c.receivers_[j].second;  // a receiver may register more receivers
            fn();
        }
    }
    if (!received)
        log_->error("SendMessage " + std::string(message) + " has no receiver on '" + target.path() + "'");
}

// ---- lifecycle -------------------------------------------------------------------------

void World::registerComponent(Component& c) {
    // Bit h of frameHooks_ puts the component in list h: 0 is fixedUpdate, 1 update, 2 lateUpdate.
    // A mask of 5 (binary 101) joins lists 0 and 2. The stored index lets unregisterComponent find
    // the slot without a search.
    for (int h = 0; h < Component::kFrameHookCount; ++h) {
        if (!(c.frameHooks_ & (1u << h))) continue;
        c.hookIndex_[h] = hookLists_[h].size();
        hookLists_[h].push_back(&c);
    }
    c.registered_ = true;
    ++liveComponents_;
}

void World::unregisterComponent(Component& c) {
    if (!c.registered_) return;
    c.registered_ = false;
    for (int h = 0; h < Component::kFrameHookCount; ++h) {
        if (!(c.frameHooks_ & (1u << h))) continue;
        assert(hookLists_[h][c.hookIndex_[h]] == &c && "a hook list lost track of a component");
        // The slot is emptied, not erased: forEachRunnable may be walking this list, and erasing
        // would shift the indices other components have stored. World::frame closes the holes.
        hookLists_[h][c.hookIndex_[h]] = nullptr;
        hookListHoles_ = true;
    }
    --liveComponents_;
}

void World::awakeOrDefer(Component& c) {
    // With no instantiation running, a component on an inactive object is left alone here;
    // activationChanged wakes it later.
    if (instantiateDepth_ > 0)
        pendingAwake_.push_back(c.refAs<Component>());
    else if (c.owner_->activeInHierarchy())
        wake(c);
}

void World::flushPendingAwake() {
    std::vector<Ref<Component>> pending;
    // Swapped out first, because an awake() may instantiate more and append to pendingAwake_ or
    // flush it itself. By the time its turn comes, an entry may be gone, already awoken or
    // inactive, hence the checks below.
    pending.swap(pendingAwake_);
    for (auto& r : pending) {
        Component* c = r.get();
        if (c && !c->awoken_ && c->owner_->activeInHierarchy()) wake(*c);
    }
}

void World::wake(Component& c) {
    if (c.awoken_ || c.destroyed_) return;
    // Set before awake() runs, so that an activation change made inside it cannot wake the
    // component a second time.
    c.awoken_ = true;
    Ref<Component> alive = c.refAs<Component>();
    c.awake();
    if (!alive) return;
    // Queued even when disabled: start() waits until the component is enabled and active. The
    // flags are read after awake(), which may have changed them.
    startQueue_.push_back(c.refAs<Component>());
    if (!c.destroyMarked_ && c.enabled_ && c.owner_->activeInHierarchy()) callEnable(c);
}

void World::callEnable(Component& c) {
    // The flag pairs the hooks: onEnable does not repeat without an onDisable between, and
    // onDisable does not run without an earlier onEnable. Callers may therefore ask twice. It is
    // set before the hook, so a nested call returns at once.
    if (c.enabledCalled_) return;
    c.enabledCalled_ = true;
    c.onEnable();
}

void World::callDisable(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    c.onDisable();
}

void World::activationChanged(GameObject& obj, bool nowActive) {
    // Tells runStarts that a waiting component may have become startable, which the length of the
    // queue alone would not show.
    ++activationChanges_;
    for (size_t i = 0; i < obj.components_.size(); ++i) {
        Component& c = *obj.components_[i];
        if (nowActive) {
            if (!c.awoken_) {
                if (instantiateDepth_ == 0) wake(c);  // inside instantiation the flush wakes it
            } else if (c.enabled_ && !c.destroyed_) {
                callEnable(c);
            }
        } else {
            callDisable(c);
            // Comes after onDisable, so coroutines begun in that hook are stopped too.
            // componentEnabledChanged makes no such call.
            scheduler_->stopAllCoroutines(c);
        }
    }
}

void World::componentEnabledChanged(Component& c) {
    ++activationChanges_;
    if (!c.awoken_ || c.destroyed_ || !c.owner_->activeInHierarchy()) return;
    if (c.enabled_)
        callEnable(c);
    else
        callDisable(c);
}

void World::runStarts() {
    // Nothing was woken and nothing changed activation since the last look: every queued
    // component is still waiting, and looking again would leave the queue as it is.
    if (startQueue_.size() == startsWaiting_ && startsLookedAt_ == activationChanges_) return;
    // Read before any start() runs. If one changes activation, the counter moves past this value
    // and the next call looks again.
    const std::uint64_t changes = activationChanges_;
    // Most looks find only inactive components waiting: then the queue just sheds its dead
    // entries, in place, with no rebuild (a stage attempt looks after every activation change).
    // Still due to start (alive, not started, not being destroyed); startable when also active.
    auto due = [](const Component* c) { return c && !c->started_ && !c->destroyMarked_; };
    auto startable = [&due](const Component* c) { return due(c) && c->isActiveAndEnabled(); };
    if (std::none_of(startQueue_.begin(), startQueue_.end(), [&](const Ref<Component>& r) { return startable(r.get()); })) {
        std::erase_if(startQueue_, [&due](const Ref<Component>& r) { return !due(r.get()); });
        startsLookedAt_ = changes;
        startsWaiting_ = startQueue_.size();
        return;
    }
    bool settled = false;
    // A start() may create components whose start is due before their first update too.
    for (int round = 0; round < 8 && !startQueue_.empty(); ++round) {
        // The round limit stops components that keep creating others from holding up the frame
        // forever; those left over stay queued for the next call.
        std::vector<Ref<Component>> queue;
        queue.swap(startQueue_);
        // The waiting ones stay in this buffer, in order, moved and not copied: a copy writes
        // the component's life token, a fresh buffer writes fresh pages, and a forked process
        // copies every page either writes.
        size_t kept = 0;
        for (size_t i = 0; i < queue.size(); ++i) {
            Component* c = queue[i].get();
            if (!due(c)) continue;
            if (!startable(c)) {
                if (kept != i) queue[kept] = std::move(queue[i]);
                ++kept;
                continue;
            }
            // Set before the call, so that a nested look at the queue would not start the
            // component again.
            c->started_ = true;
            c->start();
        }
        queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(kept), queue.end());
        bool more = !startQueue_.empty();
        // What those starts queued goes first, then the ones still waiting.
        if (more)
            queue.insert(queue.begin(), std::make_move_iterator(startQueue_.begin()),
                         std::make_move_iterator(startQueue_.end()));
        startQueue_ = std::move(queue);
        if (!more) {
            settled = true;
            break;
        }
    }
    if (startQueue_.empty()) settled = true;
    // Only a queue of waiting components, looked at since `changes`, may be skipped next time.
    startsLookedAt_ = settled ? changes : ~std::uint64_t{0};
    startsWaiting_ = startQueue_.size();
}

template <class F>
void World::forEachRunnable(int hook, F&& f) {
    // Components created meanwhile wait for the next pass, as they always have.
    const std::vector<Component*>& list = hookLists_[hook];
    // The count is fixed up front, but each element is read through the vector, since a hook may
    // append and reallocate it. Null slots are components unregistered since the last compaction.
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c && c->started_ && !c->destroyMarked_ && c->isActiveAndEnabled()) f(*c);
    }
}

// ---- destruction -----------------------------------------------------------------------

void World::destroy(GameObject& obj) {
    if (obj.destroyMarked_) return;
    // The whole subtree is marked now, so its components get no further frame hooks or starts.
    // Only the top object is queued, because destroyNow takes its descendants with it.
    std::vector<GameObject*> stack{&obj};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroyMarked_ = true;
        for (auto& c : o->components_) c->destroyMarked_ = true;
        for (auto& ch : o->children_) stack.push_back(ch.get());
    }
    doomedObjects_.push_back(obj.ref());
}

void World::destroy(Component& c) {
    if (c.destroyMarked_) return;
    c.destroyMarked_ = true;
    doomedComponents_.push_back(c.refAs<Component>());
}

void World::destroyChildren(GameObject& parent) {
    // destroy() just marks and queues, so the child list keeps its length during this loop.
    for (size_t i = 0; i < parent.children_.size(); ++i) destroy(*parent.children_[i]);
}

void World::flushDestroyed() {
    // Hooks that run here may destroy more; keep going until nothing is left.
    for (int round = 0; round < 64 && (!doomedObjects_.empty() || !doomedComponents_.empty()); ++round) {
        // Components go before objects, each batch swapped out so that hooks can queue more for
        // the next round. Weak handles skip entries already freed, such as a queued child whose
        // queued parent went first. Anything left after 64 rounds waits for the next flush.
        std::vector<Ref<Component>> comps;
        comps.swap(doomedComponents_);
        for (auto& r : comps)
            if (Component* c = r.get()) destroyComponentNow(*c);
        std::vector<Ref<GameObject>> objs;
        objs.swap(doomedObjects_);
        for (auto& r : objs)
            if (GameObject* o = r.get()) destroyNow(*o);
    }
}

void World::tearDown(GameObject& obj) {
    // Two passes: every component here gets its onDisable before the first onDestroy, and siblings
    // are still allocated during both.
    for (size_t i = 0; i < obj.components_.size(); ++i) {
        Component& c = *obj.components_[i];
        c.destroyMarked_ = true;
        callDisable(c);
    }
    for (size_t i = 0; i < obj.components_.size(); ++i) {
        Component& c = *obj.components_[i];
        if (c.destroyed_) continue;
        c.destroyed_ = true;
        if (c.awoken_) c.onDestroy();
        // Moved out, so that a cleanup registering another does not disturb the loop. Cleanups run
        // even for a component that was never awoken, unlike onDestroy.
        auto cleanups = std::move(c.cleanups_);
        for (auto& fn : cleanups) fn();
        if (scheduler_) scheduler_->ownerDestroyed(c);
    }
    // Children follow their parent's components, but services hear of them first: for P with child
    // C the order is P's hooks, C's hooks, objectDestroyed(C), objectDestroyed(P).
    for (size_t i = 0; i < obj.children_.size(); ++i) tearDown(*obj.children_[i]);
    if (&obj != sceneRoot_.get() && !tearingDown_)
        for (Service* s : hooked_) s->objectDestroyed(obj);
}

void World::destroyNow(GameObject& obj) {
    obj.destroyMarked_ = true;
    tearDown(obj);
    std::unique_ptr<GameObject> owned = obj.parent_->detachChild(obj);
    owned.reset();
}

void World::destroyComponentNow(Component& c) {
    // Taken now because the owner is needed for the erase at the end, which frees c. The position
    // is looked up only after the hooks, which may have changed the list.
    GameObject& owner = *c.owner_;
    callDisable(c);
    if (!c.destroyed_) {
        c.destroyed_ = true;
        if (c.awoken_) c.onDestroy();
        auto cleanups = std::move(c.cleanups_);
        for (auto& fn : cleanups) fn();
        scheduler_->ownerDestroyed(c);
    }
    unregisterComponent(c);
    auto it = std::find_if(owner.components_.begin(), owner.components_.end(),
                           [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    if (it != owner.components_.end()) owner.components_.erase(it);
}

// ---- scenes ----------------------------------------------------------------------------

void World::dontDestroyOnLoad(GameObject& obj) {
    GameObject* top = &obj;
    while (top->parent()) top = top->parent();
    // doLoadScene checks this flag on top-level objects only, so marking the topmost ancestor
    // keeps the whole tree, not just obj.
    top->persistent_ = true;
}

void World::loadScene(Scene scene) {
    // Inside a frame the load waits until the end, since hooks of the old objects may still be on
    // the stack. A later request in the same frame replaces an earlier one.
    if (inFrame_)
        pendingScene_ = std::move(scene);
    else
        doLoadScene(scene);
}

void World::doLoadScene(const Scene& scene) {
    // Collected as weak handles first: destroyNow edits the root's child list, and onDestroy hooks
    // may free other entries.
    std::vector<Ref<GameObject>> old;
    for (auto& r : sceneRoot_->children_)
        if (!r->persistent_) old.push_back(r->ref());
    for (auto& r : old)
        if (GameObject* o = r.get()) destroyNow(*o);
    // Counts as an instantiation, so every object the scene builds exists before the first
    // awake(). sceneName_ still holds the previous name while those awakes run.
    ++instantiateDepth_;
    scene.build(*this);
    if (--instantiateDepth_ == 0) flushPendingAwake();
    sceneName_ = scene.name;
    sceneLoaded_.emit(sceneName_);
}

// ---- frame -----------------------------------------------------------------------------

void World::frame(float dt) {
    assert(!inFrame_ && "World::frame called from inside a frame");
    inFrame_ = true;
    // The cut comes before scaling: a dt of 0.5 becomes 1/3 by default, and at time scale 2
    // deltaTime_ is then about 0.667. A negative dt counts as 0.
    float udt = std::clamp(dt, 0.0f, time_.maximumDeltaTime_);
    time_.unscaledDeltaTime_ = udt;
    time_.deltaTime_ = udt * time_.timeScale_;
    time_.unscaledTime_ += udt;
    time_.time_ += time_.deltaTime_;
    ++time_.frameCount_;

    for (Service* s : hooked_) s->pollInput();
    runStarts();

    // Fixed steps catch the fixed clock up with the frame clock.
    const double fdt = time_.fixedDeltaTime_;
    // Runs as many whole steps as fit, and the remainder carries over. With 0.02 steps and 1/60
    // frames the clock reads 0.0167, 0.0333, 0.05, giving 0, 1 and 1 steps. The small tolerance
    // keeps rounding from delaying a step that is just due. Time scale 0 stops the steps, and the
    // loop relies on a positive fdt to end.
    while (time_.fixedTime_ + fdt <= time_.time_ + 1e-7) {
        time_.fixedTime_ += fdt;
        time_.inFixedStep_ = true;
        forEachRunnable(0, [](Component& c) { c.fixedUpdate(); });
        fixedUpdateSignal_.emit();
        tweens_->advanceFixed(static_cast<float>(fdt));
        for (Service* s : hooked_) s->physicsStep(static_cast<float>(fdt));
        time_.inFixedStep_ = false;
    }

    for (Service* s : hooked_) s->dispatchPointer();
    // A second look, so that components created in the fixed steps or by pointer handlers start
    // before their first update.
    runStarts();
    forEachRunnable(1, [](Component& c) { c.update(); });
    updateSignal_.emit();
    scheduler_->resume();
    tweens_->advance(time_.deltaTime_);
    forEachRunnable(2, [](Component& c) { c.lateUpdate(); });
    for (Service* s : hooked_) s->render();

    // Done after drawing, so objects destroyed during the frame stay valid for everything above.
    flushDestroyed();
    if (hookListHoles_) {
        hookListHoles_ = false;
        for (int h = 0; h < Component::kFrameHookCount; ++h) {
            std::erase(hookLists_[h], nullptr);
            // Closing holes moves components, so stored indices are renewed: in A, null, B, the
            // index of B goes from 2 to 1. No list is being walked at this point.
            for (size_t i = 0; i < hookLists_[h].size(); ++i) hookLists_[h][i]->hookIndex_[h] = i;
        }
    }
    if (pendingScene_) {
        Scene scene = std::move(*pendingScene_);
        // Cleared before loading, so that a loadScene call made while this scene loads is kept for
        // the end of the next frame.
        pendingScene_.reset();
        doLoadScene(scene);
    }
    inFrame_ = false;
}

}  // namespace tumble
