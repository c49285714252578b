/*
 * Applies the state its owner hands in to one skin button's widgets, and sends taps back out with
 * the unlock state last set. awake() ties the button on the same object to click(), so taps are
 * heard only after it has run. Setters skip widgets that are not wired.
 */
#include "game/skins/skin_display_ctrl_ugui.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"

namespace tumble {

void SkinDisplayCtrlUGUI::awake() {
    if (ui::Button* b = gameObject().getComponent<ui::Button>())
        b->onClick().subscribe([this](rx::Unit) { click(); }).addTo(*this);
}

void SkinDisplayCtrlUGUI::setDisplay(bool unlocked, bool selected) {
    isUnlocked = unlocked;
    if (lockImg) lockImg->setActive(!unlocked);
    if (selectedImg) selectedImg->setActive(selected);
}

void SkinDisplayCtrlUGUI::showInfo(bool v) {
    if (Info) Info->setActive(v);
}

void SkinDisplayCtrlUGUI::setInfoText(const std::string& s) {
    if (infoText) infoText->setText(s);
}

void SkinDisplayCtrlUGUI::setInfoBar(int crnt, int max, bool withAnim) {
    ui::Slider* bar = infoBar.get();
    if (!bar) return;
    bar->setRange(bar->minValue(), static_cast<float>(max));
    // Done with or without animation, so that an older fill cannot overwrite the new value on a
    // later frame.
    world().tweens().killTweensOf(bar->gameObject());
    if (withAnim) tween::sliderValue(*bar, static_cast<float>(crnt), 0.5f);
    else bar->setValue(static_cast<float>(crnt));
}

}  // namespace tumble
