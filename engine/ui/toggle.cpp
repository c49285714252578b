/*
 * Keeps an on/off state in step with a check graphic and with a group of mutually exclusive
 * toggles. Clicks and outside calls go through setIsOn, which holds to the group's rule; the group
 * itself switches toggles through apply, which does not check it. Toggle and group refer to each
 * other, so setGroup and onDestroy also take the toggle off its old group's list.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/ui/graphic.h"

namespace tumble::ui {

void Toggle::onDestroy() {
    if (ToggleGroup* g = group_.get()) g->remove(*this);
}

void Toggle::setIsOn(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = group_.get();
    if (!on && g && !g->allowSwitchOff()) return;  // one of the tabs must stay selected
    apply(on, notify);
    // Told after apply, so this toggle's own handler runs before the others go off.
    if (on && g) g->turnedOn(*this, notify);
}

void Toggle::apply(bool on, bool notify) {
    isOn_ = on;
    if (Graphic* gr = graphic_.get()) gr->setEnabled(on);
    if (notify) changed_.onNext(on);
}

void Toggle::setGraphic(Graphic* g) {
    graphic_ = g ? g->refAs<Graphic>() : Ref<Graphic>();
    if (g) g->setEnabled(isOn_);
}

void Toggle::setGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->remove(*this);
    group_ = group ? group->refAs<ToggleGroup>() : Ref<ToggleGroup>();
    if (!group) return;
    group->add(*this);
    if (isOn_) group->turnedOn(*this, true);
    else group->ensureOneOn();
}

void Toggle::onPointerClick(const PointerEventData&) {
    if (isInteractable() && isActiveAndEnabled()) setIsOn(!isOn_);
}

void ToggleGroup::setAllowSwitchOff(bool a) {
    allowSwitchOff_ = a;
    ensureOneOn();
}

Toggle* ToggleGroup::activeToggle() const {
    for (const Ref<Toggle>& t : toggles_)
        if (t && t->isOn()) return t.get();
    return nullptr;
}

void ToggleGroup::add(Toggle& t) {
    std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
    toggles_.push_back(t.refAs<Toggle>());
}

void ToggleGroup::remove(Toggle& t) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.get() == &t; });
}

void ToggleGroup::turnedOn(Toggle& on, bool notify) {
    // Copy: a value handler may change the group.
    std::vector<Ref<Toggle>> all = toggles_;
    // Uses apply, since setIsOn(false) returns early in a group without allowSwitchOff.
    for (const Ref<Toggle>& r : all)
        if (Toggle* t = r.get(); t && t != &on && t->isOn()) t->apply(false, notify);
}

void ToggleGroup::ensureOneOn() {
    if (allowSwitchOff_ || activeToggle()) return;
    for (const Ref<Toggle>& r : toggles_)
        if (Toggle* t = r.get()) {
            // Picks the earliest toggle still alive, in the order they joined.
            t->apply(true, true);
            return;
        }
}

}  // namespace tumble::ui
