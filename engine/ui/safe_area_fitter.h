#pragma once
#include "engine/ui/layout_controller.h"

namespace tumble::ui {

/// Fits its object to the screen's safe area (UiScreen::safeArea) by anchors, with zero
/// offsets, in every layout pass: put it on a full-screen child of the canvas and the
/// buttons under it keep clear of the notch. Its parent must cover the whole screen.
class SafeAreaFitter : public LayoutController {
public:
    /// Sets the anchors now.
    void fit();
    void layoutSelf() override { fit(); }
};

}  // namespace tumble::ui
