/*
 * Reaches the transform and world through the owning object, tells the world when the enabled flag
 * changes, and stores named receivers.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace tumble {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

World& Component::world() const { return owner_->world(); }

// owner_ is null until GameObject::attach sets it, so an unattached component counts as inactive.
bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already stored, so the world can see the new state.
    if (owner_) owner_->world().componentEnabledChanged(*this);
}

void Component::onMessage(std::string name, std::function<void()> receiver) {
    receivers_.emplace_back(std::move(name), std::move(receiver));
}

bool Component::hasReceiver(std::string_view name) const {
    for (auto& r : receivers_)
        if (r.first == name) return true;
    return false;
}

}  // namespace tumble
