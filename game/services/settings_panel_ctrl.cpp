/*
 * Ties the panel's buttons and toggles to the stored settings. start() makes the subscriptions and
 * binds them to this component; from then on a flip goes through setSetting and moves the knob.
 * open() reads the store again before the panel appears, so it also shows changes made elsewhere.
 */
#include "game/services/settings_panel_ctrl.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/rx/subscription.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "game/services/sound_manager.h"

namespace tumble {

void SettingsPanelCtrl::start() {
    if (ui::Button* b = openBtn.get()) b->onClick().subscribe([this] { open(); }).addTo(*this);
    if (ui::Button* b = closeBtn.get()) b->onClick().subscribe([this] { close(); }).addTo(*this);
    for (size_t i = 0; i < switches.size(); ++i) {
        ui::Toggle* t = switches[i].toggle.get();
        if (!t) continue;
        // The handler captures the index and looks the entry up at each flip, so `switches` must
        // not be shortened or reordered after start().
        t->onValueChanged()
            .subscribe([this, i](bool on) {
                const Switch& s = switches[i];
                setSetting(world(), s.setting, on);
                show(s, on);
                // The click confirms the change, and is heard when sound has just come on.
                if (SoundManager* sounds = SoundManager::Instance.get()) sounds->playPick();
            })
            .addTo(*this);
    }
}

void SettingsPanelCtrl::open() {
    for (const Switch& s : switches) {
        const bool on = settingOn(world(), s.setting);
        if (ui::Toggle* t = s.toggle.get()) t->setIsOn(on, false);
        // Called for each entry, so a switch without a toggle still gets its knob placed.
        show(s, on);
    }
    if (GameObject* p = panel.get()) p->setActive(true);
}

void SettingsPanelCtrl::close() {
    if (GameObject* p = panel.get()) p->setActive(false);
}

bool SettingsPanelCtrl::isOpen() const { return panel && panel->activeSelf(); }

void SettingsPanelCtrl::show(const Switch& s, bool on) {
    // The knob moves in one step between its two scene positions; an entry without a knob is left
    // out.
    if (GameObject* k = s.knob.get()) ui::rectOf(*k).setAnchoredPosition(on ? s.knobOn : s.knobOff);
}

}  // namespace tumble
