#pragma once
#include "engine/core/ref.h"
#include "engine/input/pointer_event.h"

namespace tumble {
class Component;
class GameObject;
class World;
}  // namespace tumble

namespace tumble::ui {

/// Turns one pointer's presses, moves and releases into UI events (see pointer_handlers.h).
/// The input system owns one and calls it from its dispatchPointer hook:
///   pointerDown: the topmost UI graphic under the point (raycastUi) is pressed; the
///     nearest PointerDownHandler on it or above gets onPointerDown. Returns whether the UI
///     took the press: when it did, the press must not also reach 3D tap receivers.
///   pointerMove: once the pointer is this many pixels (dragThreshold) from where it was
///     pressed, the nearest DragHandler at the press begins a drag; the press then ends for
///     the pressed element (onPointerUp) and can no longer click.
///   pointerUp: onPointerUp to the pressed element, onEndDrag to a dragging one, and, when
///     no drag began and the release is over the same click handler as the press, that
///     handler's onPointerClick (a press on one button released on another clicks neither).
///   cancel: the press is abandoned (the app lost focus): up and endDrag, no click.
/// A hit under a non-interactable CanvasGroup is taken (it blocks) but gets no events.
/// Handlers are held weakly: an element destroyed mid-press simply gets nothing more.
class PointerDispatcher {
public:
    explicit PointerDispatcher(World& world) : world_(world) {}

    bool pointerDown(const PointerEventData& e);
    void pointerMove(const PointerEventData& e);
    void pointerUp(const PointerEventData& e);
    void cancel();

    bool isPressed() const { return pressed_; }
    bool isDragging() const { return dragging_; }
    /// The object of the graphic the current press hit, or nullptr.
    GameObject* pressedObject() const { return hitObject_.get(); }
    float dragThreshold() const { return dragThreshold_; }
    void setDragThreshold(float pixels) { dragThreshold_ = pixels; }

private:
    void reset();

    World& world_;
    bool pressed_ = false;
    bool dragging_ = false;
    bool clickEligible_ = false;
    float dragThreshold_ = 12;
    PointerEventData last_;
    Ref<GameObject> hitObject_;
    Ref<Component> upTarget_;
    Ref<Component> clickTarget_;
    Ref<Component> dragTarget_;
};

}  // namespace tumble::ui
