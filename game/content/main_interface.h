#pragma once
#include <array>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tumble {

class GameObject;
class World;
namespace ui {
class Button;
class CanvasGroup;
class Text;
class Toggle;
}  // namespace ui

/// One on/off row of the settings panel: the row is the toggle (the whole row takes the
/// tap), its knob slides between two places of the switch.
struct SettingSwitch {
    Ref<ui::Toggle> toggle;
    Ref<GameObject> knob;
    vec2 knobOff{0}, knobOn{0};  ///< the knob's anchored position for each state
};

/// Handles to the widgets the stage flow drives.
struct MainInterface {
    Ref<GameObject> canvas;  ///< "Canvas"
    Ref<ui::Text> stageNumText;
    Ref<ui::Button> restartBtn, skinBtn;
    Ref<GameObject> skinBtnBadge;
    Ref<ui::Button> debPrev10Btn, debPrevBtn, debNextBtn, debNext10Btn;
    Ref<GameObject> excellentPanel;
    Ref<GameObject> clearPanel;  ///< "Canvas/ClearPanel"
    Ref<GameObject> coinTrn, coinIcon;
    Ref<ui::Text> coinText;
    Ref<GameObject> coinFxContainer;
    std::vector<Ref<GameObject>> coinFx;
    Ref<ui::Button> continueBtn;
    Ref<GameObject> nextUnlockPnl;  ///< carries the NextUnlockPnlCtrl
    Ref<ui::CanvasGroup> fadePanel;
    Ref<ui::Button> settingsBtn;      ///< opens the settings panel
    Ref<GameObject> settingsPanel;    ///< "Canvas/SettingsPanel"
    Ref<ui::Button> settingsCloseBtn;
    std::array<SettingSwitch, 3> settingSwitches;  ///< sound, music, vibration
};

/// Number of flying coin images on the clear panel.
inline constexpr int kCoinFxCount = 10;

/// Builds the main interface on a 1080 x 1920 canvas named "Canvas", drawn in this order:
///   SettingsArea    fitted to the safe area: SettingsBtn (a cog) in the bottom-left
///                   corner, over the sea and above the banner; the clear panel covers it
///   ClearPanel      (inactive) a dimmed backdrop that swallows presses, and in the safe
///                   area a rounded card: the "STAGE CLEAR" ribbon, the coin counter
///                   (CoinCounter with CoinIcon and CoinText), the flying coins (CoinFx,
///                   inactive, ten Coin images), the next skin's progress (NextUnlockPnl,
///                   inactive) and the continue button ("NEXT")
///   SafeArea        the bar across the top, fitted to the safe area: RestartBtn (left),
///                   StageNum ("STAGE 1"), SkinBtn with its Badge (right), and below the
///                   caption the debug row DebPrev10Btn "<<", DebPrevBtn "<", DebNextBtn ">",
///                   DebNext10Btn ">>" (active only with `debug`)
///   ExcellentPanel  (inactive) the "EXCELLENT!" banner
///   SettingsPanel   (inactive) a dimmed backdrop that swallows every press, and a card
///                   with the "SETTINGS" ribbon, the rows "SOUND", "MUSIC" and "VIBRATION"
///                   (each a toggle with a sliding switch) and the close button ("OK")
///   FadePanel       (inactive) a full-screen black image under a CanvasGroup at alpha 0
///                   that lets presses through until the fade turns it on
/// The top bar stays over the clear panel, so the restart and skin buttons work while it
/// shows. The bottom 150 units are left free for the banner advertisement, and the middle
/// of the card for the medium rectangle.
MainInterface buildMainInterface(World& world, bool debug);

}  // namespace tumble
