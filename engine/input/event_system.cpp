/*
 * Turns each frame's pointer state into UI events or into a tap on a 3D object. A press is offered
 * to the UI dispatcher first, and only when that declines it does a raycast look for a receiver to
 * remember. The release then follows whichever route the press took, which is why uiPress_ and
 * pressedReceiver_ survive between frames.
 */
#include "engine/input/event_system.h"

#include "engine/core/world.h"
#include "engine/input/pointer_input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/ui/pointer_dispatcher.h"

namespace tumble {

EventSystem::EventSystem(World& world) : world_(world), ui_(std::make_unique<ui::PointerDispatcher>(world)) {}

EventSystem::~EventSystem() = default;

namespace {
bool receivesTaps(const GameObject& obj) {
    for (size_t i = 0; i < obj.componentCount(); ++i) {
        const Component& c = obj.component(i);
        if (!c.isDestroyed() && c.isActiveAndEnabled() && c.receivesTaps()) return true;
    }
    return false;
}
}  // namespace

// Only the single hit that the raycast returns is considered. If neither that object nor an
// ancestor takes taps, the result is null and nothing behind it is tried.
GameObject* EventSystem::tapReceiverAt(vec2 screen) const {
    Camera* cam = Camera::main(world_);
    PhysicsWorld* physics = world_.service<PhysicsWorld>();
    if (!cam || !physics) return nullptr;
    Ray ray = cam->screenPointToRay(screen);
    auto hit = physics->raycast(ray.origin, ray.direction, std::numeric_limits<float>::infinity(), kAllLayers,
                                QueryTriggers::Ignore);
    if (!hit) return nullptr;
    for (GameObject* o = hit->object; o; o = o->parent())
        if (receivesTaps(*o)) return o;
    return nullptr;
}

void EventSystem::deliverTap(GameObject& receiver, const PointerEventData& e) {
    ++taps_;
    // A click handler may destroy the receiver, so this handle is tested before each pass. The
    // component count is also read afresh, since handlers may change the list.
    Ref<GameObject> alive = receiver.ref();
    for (size_t i = 0; alive && i < receiver.componentCount(); ++i) {
        Component& c = receiver.component(i);
        if (!c.isDestroyed() && c.isActiveAndEnabled() && c.receivesTaps()) c.onPointerClick(e);
    }
}

void EventSystem::dispatchPointer() {
    PointerInput* input = world_.service<PointerInput>();
    if (!input) return;
    const PointerState& s = input->state();
    PointerEventData e;
    e.position = s.position;
    e.delta = s.delta;
    e.pressPosition = s.pressPosition;

    if (s.down) {
        // A press starts at the press point even when the pointer moved later in the frame.
        PointerEventData press = e;
        press.position = s.pressPosition;
        press.delta = vec2(0);
        uiPress_ = ui_->pointerDown(press);
        pressedReceiver_.reset();
        if (!uiPress_)
            if (GameObject* r = tapReceiverAt(s.pressPosition)) pressedReceiver_ = r->ref();
    }
    if (uiPress_ && (s.held || s.up) && s.delta != vec2(0)) ui_->pointerMove(e);
    if (s.up) {
        if (uiPress_) {
            ui_->pointerUp(e);
        } else if (GameObject* pressed = pressedReceiver_.get()) {
            // Receivers are compared, not hit objects: pressing one child and releasing over its
            // sibling still taps a parent that receives for both.
            if (tapReceiverAt(s.position) == pressed) deliverTap(*pressed, e);
        }
        uiPress_ = false;
        pressedReceiver_.reset();
    }
}

}  // namespace tumble
