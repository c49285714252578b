/*
 * Builds tweens for UI components by handing the world's TweenManager a getter, a setter, an end
 * value and a duration, along with the component's game object. The lambdas capture a plain
 * pointer to the component, so it must stay valid for as long as they can be called.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

namespace tumble::tween {

namespace {
TweenManager& tweens(Component& c) { return c.world().tweens(); }
}  // namespace

// The position travels as a vec3 because that is the tween's value type here; z is 0 at both ends
// and the setter drops it.
ValueTween<vec3> anchorMove(ui::RectTransform& rect, vec2 to, float duration) {
    ui::RectTransform* r = &rect;
    return tweens(rect).to<vec3>(
        &rect.gameObject(), [r] { return vec3(r->anchoredPosition(), 0); },
        [r](vec3 v) { r->setAnchoredPosition(vec2(v)); }, vec3(to, 0), duration);
}

ValueTween<float> anchorMoveX(ui::RectTransform& rect, float to, float duration) {
    ui::RectTransform* r = &rect;
    // The setter reads y afresh at each call and writes it back, so an anchorMoveY on the same
    // rect can run alongside.
    return tweens(rect).to<float>(
        &rect.gameObject(), [r] { return r->anchoredPosition().x; },
        [r](float x) { r->setAnchoredPosition({x, r->anchoredPosition().y}); }, to, duration);
}

ValueTween<float> anchorMoveY(ui::RectTransform& rect, float to, float duration) {
    ui::RectTransform* r = &rect;
    return tweens(rect).to<float>(
        &rect.gameObject(), [r] { return r->anchoredPosition().y; },
        [r](float y) { r->setAnchoredPosition({r->anchoredPosition().x, y}); }, to, duration);
}

ValueTween<vec3> sizeDelta(ui::RectTransform& rect, vec2 to, float duration) {
    ui::RectTransform* r = &rect;
    return tweens(rect).to<vec3>(
        &rect.gameObject(), [r] { return vec3(r->sizeDelta(), 0); }, [r](vec3 v) { r->setSizeDelta(vec2(v)); },
        vec3(to, 0), duration);
}

ValueTween<float> sliderValue(ui::Slider& slider, float to, float duration) {
    ui::Slider* s = &slider;
    return tweens(slider).to<float>(
        &slider.gameObject(), [s] { return s->value(); }, [s](float v) { s->setValue(v); }, to, duration);
}

// Drives the group's own alpha through setAlpha and writes no graphic's colour, unlike the
// overload for a Graphic.
ValueTween<float> fade(ui::CanvasGroup& group, float to, float duration) {
    ui::CanvasGroup* g = &group;
    return tweens(group).to<float>(
        &group.gameObject(), [g] { return g->alpha(); }, [g](float a) { g->setAlpha(a); }, to, duration);
}

// Drives all four channels, alpha included, so a fade on the same graphic at the same time would
// write the same alpha.
ValueTween<vec4> color(ui::Graphic& graphic, Color to, float duration) {
    ui::Graphic* g = &graphic;
    return tweens(graphic).to<vec4>(
        &graphic.gameObject(), [g] { return g->color().toVec4(); },
        [g](vec4 c) { g->setColor(Color(c.r, c.g, c.b, c.a)); }, to.toVec4(), duration);
}

ValueTween<float> fade(ui::Graphic& graphic, float to, float duration) {
    ui::Graphic* g = &graphic;
    // Only alpha has an end value, yet the setter writes the whole colour: r, g and b are whatever
    // toAlpha passes along.
    return tweens(graphic).toAlpha(
        &graphic.gameObject(), [g] { return g->color().toVec4(); },
        [g](vec4 c) { g->setColor(Color(c.r, c.g, c.b, c.a)); }, to, duration);
}

}  // namespace tumble::tween
