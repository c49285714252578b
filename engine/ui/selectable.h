#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/color.h"
#include "engine/ui/pointer_handlers.h"

namespace tumble::ui {

class Graphic;

/// The tints a widget gives its target graphic in each state; they multiply the graphic's
/// own colour, so one white rounded sprite serves every button colour.
struct ColorBlock {
    Color normal{1, 1, 1, 1};
    Color pressed{0.8f, 0.8f, 0.8f, 1};
    Color disabled{0.75f, 0.75f, 0.75f, 0.6f};
    /// Seconds (unscaled: a paused game's menu still fades) to blend into a new tint.
    float fadeDuration = 0.08f;
};

/// The base of widgets that respond to the pointer: the interactable flag, the pressed
/// state, and the tint of a target graphic (by default the Graphic on the same object,
/// found when the widget wakes).
class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    void awake() override;
    void lateUpdate() override;

    bool interactable() const { return interactable_; }
    void setInteractable(bool i) { interactable_ = i; }
    /// Its own flag and every CanvasGroup above it allow interaction.
    bool isInteractable() const;
    /// Between a press on it and the end of that press.
    bool isPressed() const { return pressed_; }

    const ColorBlock& colors() const { return colors_; }
    void setColors(const ColorBlock& c) { colors_ = c; }
    Graphic* targetGraphic() const;
    /// The graphic to tint (nullptr: none, e.g. a progress bar that never greys out).
    void setTargetGraphic(Graphic* g);

    void onPointerDown(const PointerEventData& e) override;
    void onPointerUp(const PointerEventData& e) override;

protected:
    /// The tint the current state asks for.
    Color stateTint() const;

private:
    bool interactable_ = true;
    bool pressed_ = false;
    bool targetChosen_ = false;
    ColorBlock colors_;
    Ref<Graphic> target_;
    Color shown_{1, 1, 1, 1};
    Color fadeFrom_{1, 1, 1, 1};
    Color fadeTo_{1, 1, 1, 1};
    float fadeElapsed_ = 0;
};

}  // namespace tumble::ui
