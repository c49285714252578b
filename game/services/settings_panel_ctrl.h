#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/services/game_settings.h"

namespace tumble {

namespace ui {
class Button;
class Toggle;
}  // namespace ui

/// The settings panel's behaviour: `openBtn` opens it showing the stored switches, each
/// toggle stores and applies its switch the moment it flips (and slides its knob), and
/// `closeBtn` closes it. Lives on an object that stays active (the canvas), since the
/// panel itself is inactive while closed.
class SettingsPanelCtrl : public Component {
public:
    struct Switch {
        Setting setting;
        Ref<ui::Toggle> toggle;
        Ref<GameObject> knob;
        vec2 knobOff{0}, knobOn{0};
    };

    // Scene data.
    Ref<ui::Button> openBtn, closeBtn;
    Ref<GameObject> panel;
    std::vector<Switch> switches;

    void open();
    void close();
    bool isOpen() const;

    void start() override;

private:
    void show(const Switch& s, bool on);
};

}  // namespace tumble
