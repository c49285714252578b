/*
 * Keeps the scene tree: an object owns its children and components, while parent_ points back
 * without owning. Top-level objects hang from the world's hidden scene root, which parent() and
 * path() leave out. The effective active flag is cached, so setActive and setParent both go
 * through refreshActive, which tells the world of a change and carries it down the subtree.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/world.h"

namespace tumble {

GameObject::GameObject(World& world, std::string name, GameObject* parent)
    : world_(world), name_(std::move(name)), parent_(parent) {
    activeInHierarchy_ = !parent_ || parent_->activeInHierarchy_;
}

GameObject::~GameObject() {
    // Children first, then components; hooks have already run in World::tearDown.
    children_.clear();
    // Unregistering takes a live component, so it comes before the list is cleared.
    for (auto& c : components_) world_.unregisterComponent(*c);
    components_.clear();
}

GameObject* GameObject::parent() const {
    // A parent that has no parent itself is the hidden scene root, reported as nullptr.
    return parent_ && parent_->parent_ ? parent_ : nullptr;
}

GameObject& GameObject::addChild(std::string name) { return world_.createObject(std::move(name), this); }

GameObject* GameObject::findChild(std::string_view name) const {
    for (auto& ch : children_)
        if (ch->name_ == name) return ch.get();
    return nullptr;
}

GameObject* GameObject::find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty names are skipped, so "a//b/" finds the same object as "a/b", and an empty path
        // gives this object.
        if (head.empty()) continue;
        cur = cur->findChild(head);
        if (!cur) return nullptr;
    }
    return const_cast<GameObject*>(cur);
}

bool GameObject::isAncestorOf(const GameObject& other) const {
    for (const GameObject* o = other.parent_; o; o = o->parent_)
        if (o == this) return true;
    return false;
}

std::string GameObject::path() const {
    std::string out = name_;
    for (const GameObject* p = parent(); p; p = p->parent()) out = p->name_ + "/" + out;
    return out;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActive();
}

void GameObject::refreshActive() {
    bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // Descendants depend on this object only through the cached flag, so if it stays the same
    // nothing below can change.
    if (now == activeInHierarchy_) return;
    // Stored before the world is told, so hooks and the children's own refresh read the new state.
    activeInHierarchy_ = now;
    world_.activationChanged(*this, now);
    // Index loop: a hook may add children while we walk.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive();
}

std::unique_ptr<GameObject> GameObject::detachChild(GameObject& child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const std::unique_ptr<GameObject>& p) { return p.get() == &child; });
    assert(it != children_.end() && "detachChild: not a child of this object");
    std::unique_ptr<GameObject> out = std::move(*it);
    children_.erase(it);
    return out;
}

void GameObject::setParent(GameObject* newParent, bool keepWorld) {
    GameObject* target = newParent ? newParent : world_.sceneRoot_.get();
    if (target == parent_) return;
    assert(target != this && !isAncestorOf(*target) && "setParent: would make a cycle");
    // World values have to be read while the old parent is still in place.
    vec3 pos = transform_.position();
    quat rot = transform_.rotation();
    vec3 scale = transform_.lossyScale();
    // Holding the pointer here keeps this object alive between the two child lists.
    std::unique_ptr<GameObject> self = parent_->detachChild(*this);
    parent_ = target;
    target->children_.push_back(std::move(self));
    transform_.markDirty();
    if (keepWorld) {
        transform_.setPosition(pos);
        transform_.setRotation(rot);
        GameObject* p = parent();
        vec3 ps = p ? p->transform_.lossyScale() : vec3(1);
        // A world scale of 6 under a parent scale of 2 becomes a local 3; an axis where the
        // parent's scale is 0 takes the world value undivided.
        transform_.setLocalScale(vec3(ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                                      ps.z != 0 ? scale.z / ps.z : scale.z));
    }
    // Comes last so that activation hooks find the object already under its new parent and placed.
    refreshActive();
}

void GameObject::attach(std::unique_ptr<Component> c) {
    assert(!destroyMarked_ && "addComponent on an object marked for destruction");
    Component& ref = *c;
    // The owner must be set before the world is involved, since awake may use the component's
    // object, transform or world.
    ref.owner_ = this;
    components_.push_back(std::move(c));
    world_.registerComponent(ref);
    world_.awakeOrDefer(ref);
}

}  // namespace tumble
