#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/input/pointer_event.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_rect.h"

namespace tumble::ui {

class RectTransform;

/// A view that drags its content (a child RectTransform, usually of the viewport, which is
/// this object's rect unless set) along the enabled axes. The content's anchoredPosition
/// is what moves, so code and tweens may move it too (a paged view snaps with
/// tween::anchorMove on dragEnded()). Movement types:
///   Elastic: the content can be dragged past its edges against a rubber band and springs
///     back (in `elasticity` seconds) once let go;
///   Clamped: it stops at its edges;
///   Unrestricted: no limit.
/// With inertia the content keeps the drag's speed after release and slows down by
/// decelerationRate per second. A press on the view (or anything inside it that does not
/// take presses) stops the movement. The drag events come as streams and as the virtual
/// DragHandler hooks (an override must call the base).
class ScrollRect : public Component, public DragHandler, public PointerDownHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    void lateUpdate() override;

    RectTransform* content() const { return content_.get(); }
    void setContent(RectTransform* c);
    /// The visible area (nullptr: this object's RectTransform).
    RectTransform* viewport() const;
    void setViewport(RectTransform* v);

    bool horizontal() const { return horizontal_; }
    void setHorizontal(bool h) { horizontal_ = h; }
    bool vertical() const { return vertical_; }
    void setVertical(bool v) { vertical_ = v; }
    MovementType movementType() const { return movement_; }
    void setMovementType(MovementType m) { movement_ = m; }
    float elasticity() const { return elasticity_; }
    void setElasticity(float seconds) { elasticity_ = seconds; }
    bool inertia() const { return inertia_; }
    void setInertia(bool i) { inertia_ = i; }
    float decelerationRate() const { return deceleration_; }
    void setDecelerationRate(float r) { deceleration_ = r; }

    /// Content speed in canvas units per second (from inertia or a drag).
    vec2 velocity() const { return velocity_; }
    /// Stops inertia and any spring-back in progress.
    void stopMovement() { velocity_ = vec2(0); }
    bool isDragging() const { return dragging_; }

    /// How far the content is scrolled on each axis: 0 at its left/bottom edge, 1 at its
    /// right/top edge (0 when it is no larger than the view).
    vec2 normalizedPosition() const;
    void setNormalizedPosition(vec2 p);
    /// The content's bounds and the view's, both in the viewport's local space.
    UiRect contentBounds() const;
    UiRect viewBounds() const;

    rx::Observable<PointerEventData> dragBegan() const { return began_.asObservable(); }
    rx::Observable<PointerEventData> dragMoved() const { return moved_.asObservable(); }
    rx::Observable<PointerEventData> dragEnded() const { return ended_.asObservable(); }
    /// The normalised position, each frame the content moved.
    rx::Observable<vec2> onValueChanged() const { return changed_.asObservable(); }

    void onBeginDrag(const PointerEventData& e) override;
    void onDrag(const PointerEventData& e) override;
    void onEndDrag(const PointerEventData& e) override;
    void onPointerDown(const PointerEventData& e) override;

private:
    /// What to add to the content position (moved by `delta`) to bring it back in bounds.
    vec2 outOfBounds(vec2 delta) const;
    vec2 pointerInParent(vec2 pixel) const;

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = false;
    MovementType movement_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float deceleration_ = 0.135f;

    bool dragging_ = false;
    vec2 pointerStart_{0};
    vec2 contentStart_{0};
    vec2 velocity_{0};
    vec2 lastPosition_{0};
    bool havePosition_ = false;
    rx::Subject<PointerEventData> began_, moved_, ended_;
    rx::Subject<vec2> changed_;
};

}  // namespace tumble::ui
