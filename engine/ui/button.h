#pragma once
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/rx/unit.h"
#include "engine/ui/selectable.h"

namespace tumble::ui {

/// A pressable element: tints its graphic while pressed and greys it while not
/// interactable, and pushes a value on onClick() for every click (press and release on it)
/// while interactable:
///   button.onClick().subscribe([this] { restart(); }).addTo(*this);
class Button : public Selectable, public PointerClickHandler {
public:
    rx::Observable<rx::Unit> onClick() const { return clicks_.asObservable(); }

    /// Clicks as a tap would (nothing when not interactable): for keys and scripted play.
    void click();

    void onPointerClick(const PointerEventData& e) override;

private:
    rx::Subject<rx::Unit> clicks_;
};

}  // namespace tumble::ui
