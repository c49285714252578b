#pragma once

namespace tumble::ui {

/// Where content sits in a box: text in its rect, a grid's cells in its rect.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

/// 0, 0.5 or 1: how far along the free width (left to right) the content sits.
inline float horizontalFraction(TextAnchor a) { return static_cast<int>(a) % 3 * 0.5f; }
/// 0, 0.5 or 1: how far down the free height (top to bottom) the content sits.
inline float verticalFraction(TextAnchor a) { return static_cast<int>(a) / 3 * 0.5f; }

}  // namespace tumble::ui
