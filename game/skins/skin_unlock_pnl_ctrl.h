#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tumble {

namespace ui {
class Button;
class RawImage;
class Slider;
class Text;
}  // namespace ui

/// The unlock panel of one locked character: its portrait, "Clear stage N", the progress
/// of the shown stage number towards N, and a button that unlocks it at once for a
/// rewarded ad (the skin it names is `crntSkinID`; -1 while closed).
class SkinUnlockPnlCtrl : public Component {
public:
    Ref<ui::Button> closeBtn;
    Ref<ui::RawImage> skinRawImg;
    Ref<ui::Text> conditionText;
    Ref<ui::Slider> progressBar;
    Ref<ui::Text> progressText;
    Ref<ui::Button> unlockBtn;  ///< shows the rewarded ad for the skin
    int crntSkinID = -1;

    void showPanel(int skinID, int crnt, int max);
    void hidePanel();

    void start() override;
};

}  // namespace tumble
