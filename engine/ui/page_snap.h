#pragma once
#include "engine/core/component.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/tween/tween.h"

namespace tumble::ui {

class ScrollRect;

/// Turns the horizontal ScrollRect on its object into pages one viewport wide (the skin
/// screen's pages of twelve): when a drag ends it tweens the content's anchoredPosition to
/// the nearest page, or to the next page in the drag's direction when the finger moved
/// more than flickDistance canvas units. Inertia is turned off on the scroll view, and a
/// new drag stops a snap in progress.
class PageSnap : public Component {
public:
    void awake() override;

    /// Pages the content holds: its width over the viewport's, rounded (at least 1).
    int pageCount() const;
    /// The page it is on or snapping to.
    int page() const { return page_; }
    /// Goes to a page (clamped), with the snap tween or at once.
    void setPage(int page, bool animate = true);
    /// Pushes the page each time it changes.
    rx::Observable<int> onPageChanged() const { return changed_.asObservable(); }

    float duration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }
    float flickDistance() const { return flickDistance_; }
    void setFlickDistance(float units) { flickDistance_ = units; }

private:
    float pageWidth() const;
    /// The content's anchoredPosition.x that shows `page`.
    float contentXFor(int page) const;

    ScrollRect* scroll_ = nullptr;
    int page_ = 0;
    float duration_ = 0.3f;
    float flickDistance_ = 60;
    Tween snap_;
    rx::Subject<int> changed_;
};

}  // namespace tumble::ui
