/*
 * Moves a content rect within a viewport by drag, inertia and spring-back. onBeginDrag records
 * where the pointer and the content were, and onDrag places the content from that pair, so
 * rounding does not build up from move to move. Outside a drag lateUpdate moves the content, using
 * a velocity it sampled itself while the drag ran. Both rely on outOfBounds, which returns the
 * correction that a proposed shift needs. Bounds are measured in the viewport's local space on
 * each call.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

namespace tumble::ui {

namespace {

// How far a drag of `overstretch` past the edge shows: less and less as it grows.
float rubber(float overstretch, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result nears viewSize but does not reach it: in a view of 100, an overstretch of 100
    // shows as about 35 and one of 1000 as about 85.
    return (1 - 1 / (std::abs(overstretch) * 0.55f / viewSize + 1)) * viewSize * (overstretch < 0 ? -1.0f : 1.0f);
}

// Critically damped approach of `current` to `target` over about `smoothTime` seconds.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps omega finite when the smooth time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for any positive x, so a long frame cannot
    // make the motion blow up.
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    if ((target - current > 0) == (out > target)) {  // never overshoot
        out = target;
        velocity = 0;
    }
    return out;
}

}  // namespace

void ScrollRect::setContent(RectTransform* c) { content_ = c ? c->refAs<RectTransform>() : Ref<RectTransform>(); }

// With no viewport set, this object's own rect serves as the view.
RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return gameObject().getComponent<RectTransform>();
}

void ScrollRect::setViewport(RectTransform* v) { viewport_ = v ? v->refAs<RectTransform>() : Ref<RectTransform>(); }

UiRect ScrollRect::viewBounds() const {
    RectTransform* v = viewport();
    return v ? v->rect() : UiRect{};
}

UiRect ScrollRect::contentBounds() const {
    RectTransform* c = content_.get();
    RectTransform* v = viewport();
    if (!c || !v) return {};
    const UiFrame cf = c->frame();
    // Content space to canvas space to the viewport's space. Sending all four corners through it
    // gives the enclosing box when the content is turned or scaled.
    const mat4 toView = glm::inverse(v->frame().toCanvas) * cf.toCanvas;
    const UiRect& r = cf.rect;
    vec2 lo(1e30f), hi(-1e30f);
    for (vec2 p : {r.min(), vec2(r.x, r.y + r.height), r.max(), vec2(r.x + r.width, r.y)}) {
        vec2 q = vec2(toView * vec4(p, 0, 1));
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    return UiRect::fromMinMax(lo, hi);
}

vec2 ScrollRect::outOfBounds(vec2 delta) const {
    vec2 offset(0);
    if (movement_ == MovementType::Unrestricted) return offset;
    const UiRect view = viewBounds();
    const UiRect content = contentBounds();
    const bool axes[2] = {horizontal_, vertical_};
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) continue;
        // Bounds as they would be after the shift. For a view from 0 to 100, content from 20 to
        // 220 gives an offset of -20, and content from -150 to 50 gives +50. The start that small
        // content is pinned to is the left or, as y points up, the bottom.
        const float lo = content.min()[a] + delta[a], hi = content.max()[a] + delta[a];
        if (hi - lo <= view.size()[a]) offset[a] = view.min()[a] - lo;  // smaller than the view: pinned to its start
        else if (lo > view.min()[a]) offset[a] = view.min()[a] - lo;
        else if (hi < view.max()[a]) offset[a] = view.max()[a] - hi;
    }
    return offset;
}

vec2 ScrollRect::normalizedPosition() const {
    const UiRect view = viewBounds(), content = contentBounds();
    vec2 out(0);
    for (int a = 0; a < 2; ++a) {
        // The distance the content can travel. Content 300 wide starting at -50 in a view of 100
        // starting at 0 gives 50 / 200 = 0.25; an axis on which the content fits stays at 0.
        const float room = content.size()[a] - view.size()[a];
        if (room > 0) out[a] = (view.min()[a] - content.min()[a]) / room;
    }
    return out;
}

void ScrollRect::setNormalizedPosition(vec2 p) {
    RectTransform* c = content_.get();
    if (!c) return;
    const UiRect view = viewBounds(), content = contentBounds();
    vec2 pos = c->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
        const float room = content.size()[a] - view.size()[a];
        if (room <= 0) continue;
        // The reverse of normalizedPosition. p is not clamped, so a value outside 0 to 1 places
        // the content past its edge.
        const float wantMin = view.min()[a] - p[a] * room;
        pos[a] += wantMin - content.min()[a];
    }
    c->setAnchoredPosition(pos);
    velocity_ = vec2(0);
}

vec2 ScrollRect::pointerInParent(vec2 pixel) const {
    // The content moves in its parent's space: read the pointer there.
    RectTransform* c = content_.get();
    GameObject* parent = c ? c->gameObject().parent() : nullptr;
    RectTransform* p = parent ? parent->getComponent<RectTransform>() : nullptr;
    return p ? p->screenToLocal(pixel) : pixel;
}

void ScrollRect::onPointerDown(const PointerEventData&) { stopMovement(); }

void ScrollRect::onBeginDrag(const PointerEventData& e) {
    // dragging_ stays false here, so the onDrag and onEndDrag that follow do nothing and no drag
    // events go out.
    if (!content_) return;
    dragging_ = true;
    velocity_ = vec2(0);
    // From the press, not from here: the content then stays under the finger, threshold and all.
    pointerStart_ = pointerInParent(e.pressPosition);
    contentStart_ = content_->anchoredPosition();
    began_.onNext(e);
}

void ScrollRect::onDrag(const PointerEventData& e) {
    RectTransform* c = content_.get();
    if (!dragging_ || !c) return;
    vec2 pos = contentStart_ + (pointerInParent(e.position) - pointerStart_);
    if (!horizontal_) pos.x = c->anchoredPosition().x;
    if (!vertical_) pos.y = c->anchoredPosition().y;
    // outOfBounds expects a shift from where the content is now, not a position.
    const vec2 offset = outOfBounds(pos - c->anchoredPosition());
    pos += offset;
    // The offset has just put pos back on the edge; elastic movement then lets part of the excess
    // show. Dragged 100 past the start in a view of 100, the offset is -100 and rubber gives about
    // -35, so the content rests about 35 past the edge.
    if (movement_ == MovementType::Elastic) {
        const vec2 view = viewBounds().size();
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0) pos[a] -= rubber(offset[a], view[a]);
    }
    c->setAnchoredPosition(pos);
    moved_.onNext(e);
}

void ScrollRect::onEndDrag(const PointerEventData& e) {
    if (!dragging_) return;
    dragging_ = false;
    ended_.onNext(e);
}

void ScrollRect::lateUpdate() {
    RectTransform* c = content_.get();
    if (!c) return;
    // Unscaled time keeps scrolling independent of the game's time scale.
    const float dt = world().time().unscaledDeltaTime();
    vec2 pos = c->anchoredPosition();
    if (!dragging_ && dt > 0) {
        const vec2 offset = outOfBounds(vec2(0));
        for (int a = 0; a < 2; ++a) {
            if (movement_ == MovementType::Elastic && offset[a] != 0) {
                // The spring starts from the velocity left by the drag or the coasting and updates
                // it in place, so crossing the edge causes no jump in speed.
                pos[a] = smoothDamp(pos[a], pos[a] + offset[a], velocity_[a], elasticity_, dt);
            } else if (inertia_) {
                // deceleration_ is the share of speed kept after one second: at 0.1 a tenth is
                // left, whatever the frame rate. Below 1 unit per second the motion is cut to
                // zero, since the decay alone would not get there.
                velocity_[a] *= std::pow(deceleration_, dt);
                if (std::abs(velocity_[a]) < 1) velocity_[a] = 0;
                pos[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0;
            }
        }
        // pos is not written yet, so the limit check gets it as a shift from the current position.
        if (movement_ == MovementType::Clamped) pos += outOfBounds(pos - c->anchoredPosition());
        if (pos != c->anchoredPosition()) c->setAnchoredPosition(pos);
    }
    if (dragging_ && inertia_ && dt > 0 && havePosition_) {
        const vec2 v = (pos - lastPosition_) / dt;
        // Blending evens out jerky pointer input: a 0.02 s frame takes 20% of the new speed, and
        // one of 0.1 s or longer takes it all.
        velocity_ = glm::mix(velocity_, v, std::min(dt * 10, 1.0f));
    }
    // Compares with the last frame's position, so moves made from elsewhere, such as a page snap's
    // tween, are reported too. The first frame only records a position.
    if (havePosition_ && pos != lastPosition_) changed_.onNext(normalizedPosition());
    lastPosition_ = pos;
    havePosition_ = true;
}

}  // namespace tumble::ui
