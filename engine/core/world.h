#pragma once
#include <array>
#include <cassert>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/service.h"
#include "engine/core/signal.h"
#include "engine/core/template.h"
#include "engine/core/time.h"

namespace tumble {

class Log;
class Scheduler;
class TweenManager;

/// Owns the scene tree, the clock, the services and the frame loop. One frame:
///   1. services pollInput; pending start() calls
///   2. while the accumulator holds a fixed step: fixedUpdate of components, the fixed-step
///      signal, the tweens on the fixed-step clock, then each service's physicsStep (which
///      steps physics and delivers contacts and triggers). Whatever moves bodies belongs
///      here, not in the frame: the physics then sees the same motion at any frame rate.
///   3. services dispatchPointer (UI first, then taps on 3D objects)
///   4. pending start() calls; update of components; the per-frame signal
///   5. coroutines and delayed calls resume; tweens on the frame clock advance
///   6. lateUpdate of components; services render
///   7. objects and components marked for destruction are destroyed; a requested scene loads
class World {
public:
    /// `log` must outlive the world; without one, lines go to stderr.
    explicit World(Log* log = nullptr);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Objects
    /// New active object, appended to `parent`'s children (nullptr: top of the scene).
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    /// Builds a template under `parent` (nullptr: top level) at a world position and
    /// rotation. Every new component is awoken (and enabled) before this returns, after the
    /// whole hierarchy is built, in creation order.
    GameObject& instantiate(const Template& tpl, GameObject* parent = nullptr, vec3 position = {},
                            quat rotation = identityRotation());
    /// Marks an object (and so its subtree) for destruction at the end of the frame.
    /// Outside a frame it is destroyed at the end of the next one.
    void destroy(GameObject& obj);
    void destroy(Component& c);
    /// Marks every child of `parent`.
    void destroyChildren(GameObject& parent);

    /// Object at a path whose first name is a top-level object ("Stage/tutorial"), or nullptr.
    /// Inactive objects are found too.
    GameObject* find(std::string_view path) const;
    size_t rootCount() const;
    GameObject& root(size_t index) const;

    /// Calls every receiver named `message` on the components of `target`. A target with no
    /// such receiver gets an error line in the log.
    void sendMessage(GameObject& target, std::string_view message);

    // Scenes
    /// Marks a top-level object to survive scene loads.
    void dontDestroyOnLoad(GameObject& obj);
    /// Destroys every top-level object not marked to survive, builds the scene (awaking
    /// its components together, in creation order) and raises sceneLoaded. Inside a frame
    /// the load happens at the end of the frame.
    void loadScene(Scene scene);
    Signal<const std::string&>& sceneLoaded() { return sceneLoaded_; }
    const std::string& sceneName() const { return sceneName_; }

    // Frame loop
    /// Runs one frame of `dt` seconds of real time.
    void frame(float dt);
    bool inFrame() const { return inFrame_; }
    const Time& time() const { return time_; }
    Time& time() { return time_; }
    /// Raised once per frame right after the components' update.
    Signal<>& updateSignal() { return updateSignal_; }
    /// Raised once per fixed step right after the components' fixedUpdate, before physics.
    Signal<>& fixedUpdateSignal() { return fixedUpdateSignal_; }

    // Services
    Log& log() const { return *log_; }
    Scheduler& scheduler() const { return *scheduler_; }
    TweenManager& tweens() const { return *tweens_; }
    /// Registers a service under type T (an interface such as Preferences, or a concrete
    /// class). The world owns it; a T that is also a Service takes part in the frame hooks.
    template <class T>
    T& addService(std::unique_ptr<T> s) {
        assert(s && !services_.count(typeid(T)) && "a service of this type is already registered");
        T& ref = *s;
        if constexpr (std::is_base_of_v<Service, T>) hooked_.push_back(&ref);
        services_[typeid(T)] = std::shared_ptr<void>(std::move(s));
        serviceOrder_.push_back(typeid(T));
        return ref;
    }
    /// The service registered under type T, or nullptr when none is.
    template <class T>
    T* service() const {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    /// Number of live components (for diagnostics and benchmarks).
    size_t componentCount() const { return liveComponents_; }

private:
    friend class GameObject;
    friend class Component;

    void registerComponent(Component& c);
    void unregisterComponent(Component& c);
    void wake(Component& c);
    void awakeOrDefer(Component& c);
    void flushPendingAwake();
    void activationChanged(GameObject& obj, bool nowActive);
    void componentEnabledChanged(Component& c);
    void runStarts();
    template <class F>
    void forEachRunnable(int hook, F&& f);
    void flushDestroyed();
    void destroyNow(GameObject& obj);
    void destroyComponentNow(Component& c);
    void tearDown(GameObject& obj);
    void doLoadScene(const Scene& scene);
    void callEnable(Component& c);
    void callDisable(Component& c);

    std::unique_ptr<Log> ownLog_;
    Log* log_;
    std::unique_ptr<GameObject> sceneRoot_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<TweenManager> tweens_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::type_index> serviceOrder_;  // registration order, for teardown
    std::vector<Service*> hooked_;               // frame hooks, in registration order

    // Per frame hook (Component::FrameHook, in bit order): the components whose class
    // overrides it, in creation order. Unregistering leaves a null, compacted at frame end.
    std::array<std::vector<Component*>, Component::kFrameHookCount> hookLists_;
    bool hookListHoles_ = false;
    size_t liveComponents_ = 0;
    // Components awoken and not yet started, in waking order. Those waiting to be active and
    // enabled are looked at again only once some activation has changed since the last look.
    std::vector<Ref<Component>> startQueue_;
    std::uint64_t activationChanges_ = 0;
    std::uint64_t startsLookedAt_ = ~std::uint64_t{0};  // activationChanges_ at the last full look
    size_t startsWaiting_ = 0;                          // the queue's size after it
    std::vector<Ref<Component>> pendingAwake_;
    int instantiateDepth_ = 0;
    std::vector<Ref<GameObject>> doomedObjects_;
    std::vector<Ref<Component>> doomedComponents_;
    std::optional<Scene> pendingScene_;
    std::string sceneName_;
    Signal<const std::string&> sceneLoaded_;
    Signal<> updateSignal_;
    Signal<> fixedUpdateSignal_;

    Time time_;
    double accumulator_ = 0;
    bool inFrame_ = false;
    bool tearingDown_ = false;
};

/// Base for scene-wide singletons: `T::Instance` is a weak handle to the live instance.
/// Call claimInstance() from awake(): the first instance registers itself; a later one
/// destroys its own object and returns false.
template <class T>
class Singleton {
public:
    inline static Ref<T> Instance;

protected:
    bool claimInstance(T& self) {
        if (Instance && Instance.get() != &self) {
            self.world().destroy(self.gameObject());
            return false;
        }
        Instance = self.template refAs<T>();
        return true;
    }
};

}  // namespace tumble
