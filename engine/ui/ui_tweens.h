#pragma once
#include "engine/core/math.h"
#include "engine/render/color.h"
#include "engine/tween/tween.h"

namespace tumble::ui {
class CanvasGroup;
class Graphic;
class RectTransform;
class Slider;
}  // namespace tumble::ui

/// Tweens of UI values from the world's tween manager, bound to the widget's object (they
/// die with it), like the transform shortcuts in tween/shortcuts.h. The positions are
/// anchoredPosition in canvas units; as that is the Transform's localPosition.xy,
/// tween::localMove and punches work on UI objects too.
namespace tumble::tween {

/// anchoredPosition (a paged scroll view snapping its content, a banner sliding in).
ValueTween<vec3> anchorMove(ui::RectTransform& rect, vec2 to, float duration);
/// One axis of anchoredPosition; the other is left as it is on each update.
ValueTween<float> anchorMoveX(ui::RectTransform& rect, float to, float duration);
ValueTween<float> anchorMoveY(ui::RectTransform& rect, float to, float duration);
/// sizeDelta (a bar growing).
ValueTween<vec3> sizeDelta(ui::RectTransform& rect, vec2 to, float duration);
/// A slider's value, through setValue (so clamped, rounded and reported as it goes).
ValueTween<float> sliderValue(ui::Slider& slider, float to, float duration);
/// A CanvasGroup's alpha (a fade panel, a whole screen fading in).
ValueTween<float> fade(ui::CanvasGroup& group, float to, float duration);
/// A graphic's colour, or only its alpha.
ValueTween<vec4> color(ui::Graphic& graphic, Color to, float duration);
ValueTween<float> fade(ui::Graphic& graphic, float to, float duration);

}  // namespace tumble::tween
