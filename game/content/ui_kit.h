#pragma once
#include <string>

#include "engine/core/math.h"
#include "engine/render/color.h"
#include "engine/ui/sprite.h"

namespace tumble {

class GameObject;
namespace ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace ui

// The pieces the game's screens are made of, in one style: rounded cards, raised buttons,
// outlined labels.
namespace kit {

inline constexpr Color kWhite{1, 1, 1};
inline constexpr Color kInk = Color::hex(0x3d3a6b);  ///< outlines and icons: a soft navy, not black

/// An image child (sliced when the sprite has a border).
ui::Image& image(GameObject& parent, const char* name, ui::Sprite sprite, Color color);
/// A rounded rectangle that takes no presses.
ui::Image& rounded(GameObject& parent, const char* name, int radius, Color color);
/// A centred, unwrapped label filling its parent.
ui::Text& label(GameObject& parent, const char* name, std::string text, float size, Color color);

/// A pressable block: a darker lip under a face raised by `lift`, the button on the root
/// tinting the face. `face` is where its contents go.
struct Pressable {
    ui::Button& button;
    GameObject& face;
};
Pressable pressable(GameObject& parent, const char* name, vec2 anchor, vec2 size, vec2 pos, int radius, Color face,
                    Color lip, float lift = 10);
/// An icon filling `face` less `inset` on every side.
ui::Image& icon(GameObject& face, ui::Sprite sprite, Color color, float inset);
/// A full-screen child fitted to the safe area.
GameObject& safeArea(GameObject& parent);
/// A progress bar: a rounded track and a fill in `fill`, not pressable and taking no
/// presses, so a tap on it reaches the button it sits on.
ui::Slider& progressBar(GameObject& parent, const char* name, vec2 anchor, vec2 size, vec2 pos, Color track, Color fill);

}  // namespace kit
}  // namespace tumble
