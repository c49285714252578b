#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"

namespace tumble {

class GameObject;
namespace ui {
class RawImage;
class Slider;
class Text;
}  // namespace ui

/// One skin button of the skin screen: the portrait, a lock overlay while locked, a frame
/// on the current skin and, for animals, the watched-ads progress. A tap anywhere on it
/// (a ui::Button on the same object) pushes the unlock state last set on OnClick(), locked
/// or not. The progress parts are optional.
class SkinDisplayCtrlUGUI : public Component {
public:
    Ref<ui::RawImage> rawImage;
    Ref<GameObject> selectedImg;
    Ref<GameObject> lockImg;
    Ref<GameObject> Info;  ///< holds infoText and infoBar; may be absent
    Ref<ui::Text> infoText;
    Ref<ui::Slider> infoBar;

    void setDisplay(bool isUnlocked, bool isSelected);
    void showInfo(bool isVisible);
    void setInfoText(const std::string& str);
    /// The bar's maximum at once, its value tweened over 0.5 s with `withAnim`.
    void setInfoBar(int crnt, int max, bool withAnim);
    bool unlocked() const { return isUnlocked; }

    rx::Observable<bool> OnClick() const { return onClickSbj.asObservable(); }
    /// What a tap does; the button on the object calls it.
    void click() { onClickSbj.onNext(isUnlocked); }

    void awake() override;

private:
    bool isUnlocked = false;
    rx::Subject<bool> onClickSbj;
};

}  // namespace tumble
