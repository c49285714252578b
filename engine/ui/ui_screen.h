#pragma once
#include <optional>
#include <string_view>

#include "engine/core/math.h"
#include "engine/ui/ui_rect.h"

namespace tumble {
class World;
}

namespace tumble::ui {

/// What the UI knows of the screen: its size in pixels and the part of it that is safe
/// from notches and rounded corners. Data only: the app sets both (every frame, from the
/// drawable size it knows), and canvases and SafeArea components read them. Registered on the
/// world as a service; ui::screen(world) finds or adds it.
class UiScreen {
public:
    /// Drawable size in pixels; the safe area follows it while none has been set.
    void setSize(int width, int height);
    vec2 size() const { return size_; }
    int width() const { return static_cast<int>(size_.x); }
    int height() const { return static_cast<int>(size_.y); }

    /// The safe part of the screen in pixels, y up from the bottom edge (a notch at the top
    /// of a 1080 x 2340 screen: {0, 0, 1080, 2250}).
    void setSafeArea(UiRect pixels) { safeArea_ = pixels; }
    void clearSafeArea() { safeArea_.reset(); }
    /// The safe area as set, cut to the screen; the whole screen when none is set.
    UiRect safeArea() const;

private:
    vec2 size_{1080, 1920};
    std::optional<UiRect> safeArea_;
};

/// The world's UiScreen, registered now if it has none.
UiScreen& screen(World& world);
/// The world's UiScreen, or nullptr when none is registered.
const UiScreen* findScreen(const World& world);

/// Reads "x,y,w,h" (pixels, y up; the value of a --safe-area switch that fakes a notch).
/// Returns nullopt unless it is four numbers with a positive width and height.
std::optional<UiRect> parseSafeArea(std::string_view text);

}  // namespace tumble::ui
