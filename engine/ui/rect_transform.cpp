/*
 * Works out UI placement from anchors, pivot, size and the local Transform each time it is asked,
 * with no cached result. frame and parentFrameOf call each other up the tree to the root canvas,
 * and placeIn adds one level on the way back down. Corners, bounds and point conversions all start
 * from that frame, so a changed anchor or position shows in the next query, and each query costs a
 * climb through the ancestors.
 */
#include "engine/ui/rect_transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace tumble::ui {

namespace {

// An ancestor without a RectTransform is skipped, so its children are placed in the nearest frame
// above it.
UiFrame parentFrameOf(const GameObject& obj) {
    GameObject* p = obj.parent();
    if (!p) return {};  // under no canvas: placed in an empty rect at the origin
    if (auto* rt = p->getComponent<RectTransform>()) return rt->frame();
    return parentFrameOf(*p);
}

vec2 project(const mat4& m, vec2 p) { return vec2(m * vec4(p, 0, 1)); }

}  // namespace

vec2 RectTransform::anchoredPosition() const { return vec2(transform().localPosition()); }

void RectTransform::setAnchoredPosition(vec2 p) {
    vec3 lp = transform().localPosition();
    transform().setLocalPosition(vec3(p, lp.z));
}

// Moving the lower-left corner by d shrinks the size by d, and the pivot takes (1 - pivot) of d to
// hold the upper-right corner still. With size 100, pivot 0.25, position 0 and d = 20, the size
// becomes 80 and the position 15: the right edge stays at 75. d is taken before sizeDelta_ changes
// because offsetMin() reads it.
void RectTransform::setOffsetMin(vec2 v) {
    vec2 d = v - offsetMin();
    sizeDelta_ -= d;
    setAnchoredPosition(anchoredPosition() + d * (vec2(1) - pivot_));
}

void RectTransform::setOffsetMax(vec2 v) {
    vec2 d = v - offsetMax();
    sizeDelta_ += d;
    setAnchoredPosition(anchoredPosition() + d * pivot_);
}

void RectTransform::place(vec2 anchorAndPivot, vec2 size, vec2 position) {
    anchorMin_ = anchorMax_ = pivot_ = anchorAndPivot;
    sizeDelta_ = size;
    setAnchoredPosition(position);
}

void RectTransform::stretch(vec2 offsetMin, vec2 offsetMax) {
    anchorMin_ = vec2(0);
    anchorMax_ = vec2(1);
    sizeDelta_ = offsetMax - offsetMin;
    // With pivot 0.5 and x offsets of 10 and -30, sizeDelta is -40 and the position 10 - 20 = -10.
    setAnchoredPosition(offsetMin + sizeDelta_ * pivot_);
}

void RectTransform::setSize(vec2 size) {
    vec2 parentSize = parentFrameOf(gameObject()).rect.size();
    // In a parent 400 wide with anchors 0 and 0.5, the anchors already give 200, so a size of 250
    // needs a sizeDelta of 50. The result holds for the parent's present size only.
    sizeDelta_ = size - parentSize * (anchorMax_ - anchorMin_);
}

UiFrame RectTransform::frame() const {
    if (auto* c = gameObject().getComponent<Canvas>(); c && c->isRootCanvas()) return c->rootFrame();
    return placeIn(parentFrameOf(gameObject()));
}

UiFrame RectTransform::placeIn(const UiFrame& parent) const {
    const UiRect& pr = parent.rect;
    // On one axis: a parent rect starting at -200 and 400 wide, anchors 0.25 and 0.75, sizeDelta
    // 20 and pivot 0.5 give lo = -100, hi = 100, size = 220 and reference = 0, so the rect starts
    // at -110.
    const vec2 lo = pr.min() + pr.size() * anchorMin_;
    const vec2 hi = pr.min() + pr.size() * anchorMax_;
    const vec2 size = hi - lo + sizeDelta_;
    const vec2 reference = lo + (hi - lo) * pivot_;
    const Transform& t = transform();
    const vec3 lp = t.localPosition();
    const mat4 toParent = glm::translate(mat4(1), vec3(reference + vec2(lp), lp.z)) * glm::mat4_cast(t.localRotation()) *
                          glm::scale(mat4(1), t.localScale());
    return {UiRect{-size.x * pivot_.x, -size.y * pivot_.y, size.x, size.y}, parent.toCanvas * toParent};
}

std::array<vec2, 4> RectTransform::canvasCorners() const {
    UiFrame f = frame();
    const UiRect& r = f.rect;
    return {project(f.toCanvas, r.min()), project(f.toCanvas, {r.x, r.y + r.height}),
            project(f.toCanvas, r.max()), project(f.toCanvas, {r.x + r.width, r.y})};
}

// The result is an upright box, so a turned rect reports more than its own size: a 100 x 100
// square at 45 degrees gives about 141 x 141.
UiRect RectTransform::canvasRect() const {
    auto c = canvasCorners();
    vec2 lo = c[0], hi = c[0];
    for (vec2 p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return UiRect::fromMinMax(lo, hi);
}

UiRect RectTransform::screenRect() const {
    const Canvas* c = canvas();
    const float s = c ? c->scaleFactor() : 1.0f;
    UiRect r = canvasRect();
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

vec2 RectTransform::screenToLocal(vec2 pixel) const {
    const Canvas* c = canvas();
    const float s = c ? c->scaleFactor() : 1.0f;
    return project(glm::inverse(frame().toCanvas), pixel / s);
}

vec2 RectTransform::localToScreen(vec2 local) const {
    const Canvas* c = canvas();
    const float s = c ? c->scaleFactor() : 1.0f;
    return project(frame().toCanvas, local) * s;
}

vec2 RectTransform::canvasPosition() const { return project(frame().toCanvas, vec2(0)); }

void RectTransform::setCanvasPosition(vec2 p) {
    // The pivot moves with anchoredPosition through the parent's mapping (rotation and scale
    // included), so solve in the parent's space.
    UiFrame parent = parentFrameOf(gameObject());
    vec2 target = project(glm::inverse(parent.toCanvas), p);
    // The difference is taken in the parent's space because anchoredPosition is measured there:
    // under a parent scaled by 2, a move of 10 canvas units adds 5.
    vec2 now = project(glm::inverse(parent.toCanvas), canvasPosition());
    setAnchoredPosition(anchoredPosition() + target - now);
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* c = o->getComponent<Canvas>()) found = c;  // the topmost one is the root
    return found;
}

RectTransform& rectOf(GameObject& obj) {
    if (auto* rt = obj.getComponent<RectTransform>()) return *rt;
    return obj.addComponent<RectTransform>();
}

GameObject& addUiChild(GameObject& parent, std::string name) {
    GameObject& child = parent.addChild(std::move(name));
    child.addComponent<RectTransform>();
    return child;
}

}  // namespace tumble::ui
