#pragma once
#include <vector>

#include "engine/core/ref.h"

namespace tumble {

class GameObject;
class World;
namespace ui {
class Button;
class CanvasGroup;
class Text;
}  // namespace ui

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
};

/// Number of flying coin images on the clear panel.
inline constexpr int kCoinFxCount = 10;

/// Builds the main interface on a 1080 x 1920 canvas named "Canvas", drawn in this order:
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
///   FadePanel       (inactive) a full-screen black image under a CanvasGroup at alpha 0
///                   that lets presses through until the fade turns it on
/// The top bar stays over the clear panel, so the restart and skin buttons work while it
/// shows. The bottom 150 units are left free for the banner advertisement, and the middle
/// of the card for the medium rectangle.
MainInterface buildMainInterface(World& world, bool debug);

}  // namespace tumble
