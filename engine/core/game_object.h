#pragma once
#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace tumble {

class World;

/// A node of the scene tree: a name, an own active flag, a physics layer, a transform,
/// ordered children it owns and ordered components it owns. Create objects through
/// World::createObject, GameObject::addChild or World::instantiate; destroy them with
/// World::destroy (effective at the end of the frame).
class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    /// Own flag; the object takes part in the frame only when it and all its ancestors are active.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return world_; }
    Ref<GameObject> ref() { return Ref<GameObject>(this, life_); }
    /// Marked for destruction at the end of this frame (or already destroyed).
    bool isDestroyed() const { return destroyMarked_; }

    /// Parent object, or nullptr at the top of the scene.
    GameObject* parent() const;
    size_t childCount() const { return children_.size(); }
    GameObject& child(size_t index) const { return *children_.at(index); }
    /// Creates a new active child at the end of the child list, at local identity.
    GameObject& addChild(std::string name);
    /// First direct child with this name, or nullptr.
    GameObject* findChild(std::string_view name) const;
    /// Descendant at a relative path of child names separated by '/', or nullptr.
    GameObject* find(std::string_view path) const;
    /// Moves this object under `parent` (nullptr: top of the scene), appended last.
    void setParent(GameObject* parent, bool keepWorld = true);
    bool isAncestorOf(const GameObject& other) const;
    /// Names from the top of the scene down to this object, joined by '/' (for messages).
    std::string path() const;

    /// Adds a component; it is awoken at once, or at the end of the instantiation in
    /// progress, or when the object first becomes active in the hierarchy.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        c->frameHooks_ = frameHooksOf<T>();
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }

    size_t componentCount() const { return components_.size(); }
    Component& component(size_t index) const { return *components_.at(index); }

    /// First component of type T on this object (destroyed ones included until frame end).
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// First T on this object or the nearest ancestor that has one.
    template <class T>
    T* getComponentInParent(bool includeInactive = true) const {
        for (const GameObject* o = this; o; o = o->parent())
            if (includeInactive || o->activeInHierarchy_)
                if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    /// First T on this object or its descendants, depth first in child order.
    /// Inactive objects are skipped unless includeInactive.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (T* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collect<T>(out, includeInactive);
        return out;
    }

private:
    friend class World;
    friend class Transform;
    GameObject(World& world, std::string name, GameObject* parent);

    template <class T>
    void collect(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->collect<T>(out, includeInactive);
    }
    void attach(std::unique_ptr<Component> c);
    void refreshActive();
    std::unique_ptr<GameObject> detachChild(GameObject& child);

    World& world_;
    std::string name_;
    GameObject* parent_ = nullptr;  // the world's hidden scene root for top-level objects
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_{*this};
    LifeToken life_ = makeLifeToken();
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyMarked_ = false;
    bool persistent_ = false;  // survives scene loads (top-level objects only)
};

}  // namespace tumble
