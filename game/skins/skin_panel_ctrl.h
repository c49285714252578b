#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tumble {

class GameObject;
class PageScrollRect;
namespace ui {
class Button;
class Text;
class Toggle;
}  // namespace ui

/// The skin screen's panel: the back button, the two tabs, the coin balance, the coin draw
/// with its price, the free draw paid by a rewarded ad (back once its cool-down is over),
/// the pages of character buttons and their dots.
class SkinPanelCtrl : public Component {
public:
    Ref<ui::Button> backBtn;
    Ref<ui::Button> tabCharacterBtn;
    Ref<ui::Button> tabAnimalBtn;
    Ref<GameObject> CharacterSkin;  ///< content of the character tab
    Ref<GameObject> AnimalSkin;     ///< content of the animal tab
    Ref<ui::Text> coinText;
    Ref<ui::Button> gachaBtn;
    Ref<ui::Text> gachaText;
    Ref<ui::Text> gachaCostText;
    Ref<ui::Button> freeGachaBtn;  ///< the draw paid by a rewarded ad
    Ref<ui::Text> freeGachaText;   ///< its caption, or the time left of its cool-down
    Ref<PageScrollRect> pageScrollRect;
    std::vector<Ref<ui::Toggle>> pageDots;

    /// Coin balance, the draw buttons; shows the panel.
    void showPanel();
    void hidePanel();
    /// The price, and the draw buttons shown only while a character is locked.
    void updateGachaBtn();
    /// Lights the dot of `page` only.
    void updatePageDots(int page);

    void start() override;
    /// Brings the free draw back when its cool-down ends, and counts it down meanwhile.
    void update() override;

private:
    void showCharacterTab(bool glide);
    int crntPage = 0;
    float nextCheck_ = 0;
};

}  // namespace tumble
