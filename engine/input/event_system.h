#pragma once
#include <memory>

#include "engine/core/ref.h"
#include "engine/core/service.h"
#include "engine/input/pointer_event.h"

namespace tumble {

class Component;
class GameObject;
class PointerInput;
class World;
namespace ui {
class PointerDispatcher;
}

/// Hands the primary pointer to whatever it touches, once per frame (the world's
/// dispatchPointer hook, after the fixed steps and before update):
///  - the UI first: a press on a UI element goes to the UI (buttons, sliders, scroll views);
///  - otherwise a ray from the main camera through the pointer finds the 3D object under it;
///    a press and a release over the same tap receiver (the nearest object, from the hit
///    collider's object upwards, that has a component whose receivesTaps() is true) is a
///    tap, delivered to onPointerClick of every tap-receiving component of that object.
/// Trigger volumes do not catch taps. A press and a release within one frame is a tap too.
/// Needs the PointerInput service; without a main camera or physics, 3D taps are skipped.
class EventSystem : public Service {
public:
    explicit EventSystem(World& world);
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    void dispatchPointer() override;

    /// The UI press in progress, if any (for tests and tools).
    ui::PointerDispatcher& ui() { return *ui_; }
    /// The UI took the press in progress (it began on a UI element): what lies under it in
    /// the scene should leave it alone. Set from the press's dispatch to its release's.
    bool pressTakenByUi() const { return uiPress_; }
    /// Taps delivered so far.
    long tapCount() const { return taps_; }

private:
    GameObject* tapReceiverAt(vec2 screen) const;
    void deliverTap(GameObject& receiver, const PointerEventData& e);

    World& world_;
    std::unique_ptr<ui::PointerDispatcher> ui_;
    bool uiPress_ = false;
    Ref<GameObject> pressedReceiver_;
    long taps_ = 0;
};

}  // namespace tumble
