#pragma once
#include "engine/ui/layout_controller.h"
#include "engine/ui/ui_rect.h"

namespace tumble::ui {

class RectTransform;

/// Fits its object's rectangle to the screen's safe area (UiScreen::safeArea: the part
/// clear of notches and rounded corners) by its anchors, every frame and in every layout
/// pass. Its offsets are left as they are, so a rectangle with zero offsets covers exactly
/// the safe area: put it on a full-screen child of the canvas and the buttons under it keep
/// clear of the notch. Its parent must cover the whole screen.
class SafeArea : public LayoutController {
public:
    /// Kept with the component for the scene editor; nothing reads them.
    bool isEnableEditor = true;
    static constexpr float safeAreaEnableAspect = 0.46182265877723694f;
    static constexpr float topAreaRate = 0.04f;
    static constexpr float bottomAreaRate = 0.06f;

    /// Anchors from the safe area R on a W x H screen: (R.x / W, R.y / H) and
    /// ((R.x + R.width) / W, (R.y + R.height) / H). Without a UiScreen: the whole screen.
    void ApplySafeArea();
    /// The screen's safe area in pixels (y up); the whole screen when none is set.
    UiRect GetSafeArea() const;

    void awake() override;
    void update() override { ApplySafeArea(); }
    void layoutSelf() override { ApplySafeArea(); }

private:
    RectTransform* rectTransform = nullptr;
};

}  // namespace tumble::ui
