#pragma once
#include "engine/core/ref.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/ui/selectable.h"

namespace tumble::ui {

class Graphic;
class ToggleGroup;

/// An on/off element: a click flips it (while interactable). Its check graphic (a tab's
/// highlight, a tick) is enabled while on. In a ToggleGroup turning one on turns the
/// others off, and unless the group allows none the one that is on cannot be turned off by
/// a click: tabs.
class Toggle : public Selectable, public PointerClickHandler {
public:
    void onDestroy() override;

    bool isOn() const { return isOn_; }
    /// Sets the state; with `notify`, onValueChanged sees the change. Turning off the last
    /// one of a group that allows none is refused.
    void setIsOn(bool on, bool notify = true);
    /// Pushes the new state each time it changes.
    rx::Observable<bool> onValueChanged() const { return changed_.asObservable(); }

    Graphic* graphic() const { return graphic_.get(); }
    void setGraphic(Graphic* g);

    ToggleGroup* group() const { return group_.get(); }
    /// Joins a group (nullptr: leaves it). A toggle that is on takes over from the group's
    /// current one; a group that allows none and has none on turns this one on.
    void setGroup(ToggleGroup* group);

    void onPointerClick(const PointerEventData& e) override;

private:
    friend class ToggleGroup;
    void apply(bool on, bool notify);

    bool isOn_ = false;
    Ref<Graphic> graphic_;
    Ref<ToggleGroup> group_;
    rx::Subject<bool> changed_;
};

/// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
class ToggleGroup : public Component {
public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void setAllowSwitchOff(bool a);
    /// The toggle that is on, or nullptr.
    Toggle* activeToggle() const;
    size_t toggleCount() const { return toggles_.size(); }

private:
    friend class Toggle;
    void add(Toggle& t);
    void remove(Toggle& t);
    void turnedOn(Toggle& t, bool notify);
    void ensureOneOn();

    std::vector<Ref<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

}  // namespace tumble::ui
