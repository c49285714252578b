#pragma once

namespace tumble {
struct PointerEventData;
}

namespace tumble::ui {

// What UI components implement to take pointer events. The PointerDispatcher looks, for
// each kind of event, for the nearest enabled component of that kind on the hit graphic's
// object or its ancestors, so a press on a button's label reaches the button and a drag
// that starts on a button inside a scroll view reaches the scroll view.

/// A press began on this element.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(const PointerEventData& e) = 0;
};

/// The press that began on this element ended (released anywhere, cancelled, or turned
/// into a drag).
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(const PointerEventData& e) = 0;
};

/// Pressed and released on this same element without dragging in between. Its one method
/// has the signature of Component::onPointerClick, so a component that derives from both
/// overrides the two at once.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(const PointerEventData& e) = 0;
};

/// A press that began on this element moved past the drag threshold: beginDrag, then drag
/// for every move, then endDrag on release (or cancel). Positions are screen pixels.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onBeginDrag(const PointerEventData& e) = 0;
    virtual void onDrag(const PointerEventData& e) = 0;
    virtual void onEndDrag(const PointerEventData& e) = 0;
};

}  // namespace tumble::ui
