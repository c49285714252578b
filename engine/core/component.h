#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/ref.h"

namespace tumble {

class GameObject;
class Transform;
class World;
struct ContactInfo;
struct TriggerInfo;
struct PointerEventData;
class Task;
class Coroutine;

/// Behaviour attached to a GameObject, which owns it. The world calls the hooks that a
/// component overrides, in this order over its life:
///   awake      once, when it first sits in an active hierarchy (inside instantiation)
///   onEnable   each time it becomes enabled and active
///   start      once, before its first fixedUpdate or update
///   fixedUpdate / update / lateUpdate   every fixed step / frame while enabled and active
///   onDisable  each time it stops being enabled and active (also before destruction)
///   onDestroy  once, at the end of the frame in which it or its object was destroyed
/// Components of an object that is marked for destruction get no further per-frame calls.
class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyMarked_; }

    /// A weak handle to this component, typed as T (a class this component is).
    template <class T = Component>
    Ref<T> refAs() {
        return Ref<T>(static_cast<T*>(this), life_);
    }

    /// Registers a receiver for a named message (see World::sendMessage).
    void onMessage(std::string name, std::function<void()> receiver);
    bool hasReceiver(std::string_view name) const;

    /// Runs `fn` when this component is destroyed, after onDestroy. Used to tie
    /// subscriptions and other borrowed services to the component's life.
    void addCleanup(std::function<void()> fn) { cleanups_.push_back(std::move(fn)); }

    // Timed sequences and delayed calls owned by this component (engine/sched).
    /// Starts a coroutine; it runs at once up to its first wait, then once per frame after
    /// update. It ends when done, when stopped, or when this component's object is
    /// deactivated or destroyed.
    Coroutine startCoroutine(Task task);
    void stopCoroutine(const Coroutine& c);
    void stopAllCoroutines();
    /// Calls `fn` after `seconds` of scaled time, under a name that cancelInvoke takes.
    void invoke(std::string name, std::function<void()> fn, float seconds);
    /// As invoke, then again every `rate` seconds.
    void invokeRepeating(std::string name, std::function<void()> fn, float seconds, float rate);
    void cancelInvoke(std::string_view name);
    void cancelInvoke();
    bool isInvoking(std::string_view name) const;

    // Hooks; physics and pointer callbacks are delivered by their services.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onContactBegin(const ContactInfo&) {}
    virtual void onContactEnd(const ContactInfo&) {}
    virtual void onTriggerEnter(const TriggerInfo&) {}
    virtual void onPointerClick(const PointerEventData&) {}
    /// Whether taps on this object's colliders are delivered to onPointerClick.
    virtual bool receivesTaps() const { return false; }

    /// The per-frame hooks, a bit each. The world calls only those the component's class
    /// overrides (GameObject::addComponent reads them off the class), so that the many
    /// components with none cost a frame nothing.
    enum FrameHook : unsigned char { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4 };
    static constexpr int kFrameHookCount = 3;

private:
    friend class GameObject;
    friend class World;

    GameObject* owner_ = nullptr;
    LifeToken life_ = makeLifeToken();
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
    bool destroyMarked_ = false;
    bool destroyed_ = false;
    bool registered_ = false;     // in the world's count and hook lists
    unsigned char frameHooks_ = kFixedUpdateHook | kUpdateHook | kLateUpdateHook;
    size_t hookIndex_[kFrameHookCount] = {};  // its place in each of the world's hook lists
    std::vector<std::pair<std::string, std::function<void()>>> receivers_;
    std::vector<std::function<void()>> cleanups_;
};

/// The per-frame hooks (Component::FrameHook bits) that the class T overrides. A hook whose
/// override cannot be seen from here (declared private, say) counts as overridden.
template <class T>
constexpr unsigned char frameHooksOf() {
    unsigned char hooks = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>; })
        hooks |= Component::kFixedUpdateHook;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::update), void (Component::*)()>; })
        hooks |= Component::kUpdateHook;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>; })
        hooks |= Component::kLateUpdateHook;
    return hooks;
}

}  // namespace tumble
