#pragma once
#include "engine/core/ref.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/ui/selectable.h"

namespace tumble::ui {

class RectTransform;

/// A value between a minimum and a maximum, shown left to right by a fill rect (its
/// anchors run from 0 to the normalised value across its parent) and an optional handle
/// (anchored at the value). Set by code (and so tweenable: tween::sliderValue) or, while
/// interactable, by pressing and dragging along the fill's parent. A progress bar is a
/// slider that is not interactable and has no target graphic to grey out.
class Slider : public Selectable, public DragHandler {
public:
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    /// Sets both ends (swapped if given backwards) and clamps the value into them.
    void setRange(float min, float max);
    /// Rounds every value to a whole number.
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool w);

    float value() const { return value_; }
    /// Clamps into the range (and rounds with wholeNumbers), moves the fill and handle, and
    /// pushes the result to onValueChanged when it differs from the old value.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    /// The value as a fraction of the range (0 when the range is empty).
    float normalizedValue() const;
    void setNormalizedValue(float t);

    rx::Observable<float> onValueChanged() const { return changed_.asObservable(); }

    RectTransform* fillRect() const { return fill_.get(); }
    void setFillRect(RectTransform* r);
    RectTransform* handleRect() const { return handle_.get(); }
    void setHandleRect(RectTransform* r);

    void onPointerDown(const PointerEventData& e) override;
    void onBeginDrag(const PointerEventData& e) override;
    void onDrag(const PointerEventData& e) override;
    void onEndDrag(const PointerEventData&) override {}

private:
    float constrain(float v) const;
    void set(float v, bool notify);
    void updateVisuals();
    void setFromPointer(const PointerEventData& e);

    float min_ = 0, max_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
    Ref<RectTransform> fill_;
    Ref<RectTransform> handle_;
    rx::Subject<float> changed_;
};

}  // namespace tumble::ui
