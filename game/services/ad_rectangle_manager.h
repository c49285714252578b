#pragma once
#include "game/services/ad_manager.h"
#include "game/services/banner_format_manager.h"

namespace tumble {

/// The medium rectangle (300 x 250 dp) in the centre of the screen, over the clear panel.
class Ad_RectangleManager : public BannerFormatManager {
public:
    Ad_RectangleManager()
        : BannerFormatManager({ads::AdSize::mediumRectangle(), ads::AdPosition::Center, "rectangle"}) {}
    /// Log "show rectangle called" / "hide rectangle called" and show / hide the view if any.
    void ShowRectangle() { show(); }
    void HideRectangle() { hide(); }

private:
    void markRequested() override {
        if (AdManager::Instance) AdManager::Instance->rectangleIsRequested = true;
    }
};

}  // namespace tumble
