#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tumble {

namespace ui {
class RawImage;
class Slider;
class Text;
}  // namespace ui

/// On the clear panel: the portrait of the next character that stage progress offers, the
/// stage that offers it, and a bar that fills by the stage just cleared over a second. The
/// clear panel's continue button waits for the fill; when the cleared stage is the skin's
/// unlock stage the offer opens when it is full.
class NextUnlockPnlCtrl : public Component {
public:
    static constexpr int kLastProgressSkin = 23;
    static constexpr float kFillSeconds = 1.0f;

    Ref<ui::RawImage> skinRawImg;
    Ref<ui::Text> nextUnlockText;
    Ref<ui::Slider> progressBar;
    Ref<ui::Text> progressText;

    /// Reads the shown stage number (the stage just cleared, before it advances).
    void showPanel();
    void setPanel(int skinID, int min, int crnt, int unlock);
    void hidePanel();
};

}  // namespace tumble
