#pragma once
#include <memory>
#include <optional>

#include "engine/core/math.h"
#include "engine/ui/ui_rect.h"

namespace tumble {
class Texture;
}

namespace tumble::ui {

/// A picture for an Image: a texture, the part of it to show, and the nine-slice borders
/// that stay unstretched when a sliced image is resized (the rounded corners of a panel).
struct Sprite {
    std::shared_ptr<Texture> texture;
    /// The part of the texture in its pixels, from its lower-left corner; nullopt: all of it.
    std::optional<UiRect> region;
    /// Border widths in texture pixels: left, bottom, right, top.
    vec4 border{0};

    /// The region in texture pixels (the whole texture when none is set; empty without one).
    UiRect pixelRegion() const;
    /// The region's uv rect (u, v of the lower-left corner, then width and height).
    UiRect uvRegion() const;
    bool hasBorder() const { return border != vec4(0); }
};

/// A white rounded rectangle of (2 * radius + 2) pixels square with anti-aliased corners
/// and borders of `radius` on every side, for a sliced Image that any size and colour of
/// button or panel can use. With a positive `stroke` only a ring of that width is drawn (a
/// frame). Radius 0 gives a plain white square. Each shape is painted once per process and its
/// texture shared by every call (as with circleSprite): never change its pixels.
Sprite roundedRectSprite(int radius, int stroke = 0);
/// A white disc of `radius` (2 * radius pixels across) with an anti-aliased edge: page dots,
/// badges. As a sliced image with borders of `radius` it also stretches into a pill.
Sprite circleSprite(int radius);

}  // namespace tumble::ui
