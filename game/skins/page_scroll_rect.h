#pragma once
#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/scroll_rect.h"

namespace tumble {

class SkinPanelCtrl;

/// The horizontal scroll view of the character pages, snapping to whole pages. Page
/// indices here are 0, -1, -2, ... (the content moves left); the player's page number is
/// the absolute value. A release snaps to the nearest page, or, when the content has not
/// crossed half a page but the last move was a flick of 5 pixels or more, one page in the
/// flick's direction; targets stay within the pages there are. The page dots follow.
class PageScrollRect : public ui::ScrollRect {
public:
    static constexpr float kFlickPixels = 5;
    static constexpr float kSnapSeconds = 0.4f;

    Ref<SkinPanelCtrl> skinPanel;
    int pageCount = 1;  ///< pages of the content

    /// Goes to `page` (a page number 0, 1, 2 ... or an index 0, -1, -2 ...), tweened over
    /// 0.4 s (out-cubic) or at once, lighting its dot.
    void movePageTo(int page, bool withTween);
    /// The page under the content: its x over the page width, rounded half to even.
    int getPageIndex() const;
    int currentPage() const { return prevPageIndex; }
    /// The content grid's cell width plus its spacing.
    float getPageWidth() const;

    void onBeginDrag(const PointerEventData& e) override;
    void onDrag(const PointerEventData& e) override;
    void onEndDrag(const PointerEventData& e) override;

private:
    void lightDot(int index);

    int prevPageIndex = 0;
    int dragPageIndex = 0;
    Tween snapTwn;
};

}  // namespace tumble
