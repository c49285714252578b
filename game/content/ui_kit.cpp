/*
 * Assembles the screens' widgets out of child objects, images, labels, buttons and sliders. The
 * larger pieces are built from the smaller: rounded() wraps image(), and pressable() and
 * progressBar() stack rounded() layers under a root they place by anchor, size and position. Each
 * function adds its objects under the given parent and returns a reference into that tree, so the
 * result must not be used after the tree is destroyed.
 */
#include "game/content/ui_kit.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace tumble::kit {

ui::Image& image(GameObject& parent, const char* name, ui::Sprite sprite, Color color) {
    GameObject& o = ui::addUiChild(parent, name);
    // The border has to be read before the sprite is moved into the component on the next line.
    // Slicing keeps the corners in shape at any size.
    const auto type = sprite.hasBorder() ? ui::Image::Type::Sliced : ui::Image::Type::Simple;
    ui::Image& img = o.addComponent<ui::Image>(std::move(sprite), type);
    img.setColor(color);
    return img;
}

ui::Image& rounded(GameObject& parent, const char* name, int radius, Color color) {
    ui::Image& img = image(parent, name, ui::roundedRectSprite(radius), color);
    img.setRaycastTarget(false);
    return img;
}

ui::Text& label(GameObject& parent, const char* name, std::string text, float size, Color color) {
    GameObject& o = ui::addUiChild(parent, name);
    ui::rectOf(o).stretch();
    ui::Text& t = o.addComponent<ui::Text>(std::move(text));
    t.setFontSize(size);
    t.setColor(color);
    t.setAlignment(ui::TextAnchor::MiddleCenter);
    t.setWrap(false);
    return t;
}

Pressable pressable(GameObject& parent, const char* name, vec2 anchor, vec2 size, vec2 pos, int radius, Color face,
                    Color lip, float lift) {
    GameObject& root = ui::addUiChild(parent, name);
    ui::rectOf(root).place(anchor, size, pos);
    // Both corners move down by the same amount, so the lip keeps the root's size and shows as a
    // strip `lift` high below the face: 10 units by default.
    ui::rectOf(rounded(root, "Lip", radius, lip).gameObject()).stretch({0, -lift}, {0, -lift});
    // Made with image() because rounded() would switch off the raycast target of the graphic the
    // button uses.
    ui::Image& faceImg = image(root, "Face", ui::roundedRectSprite(radius), face);
    ui::rectOf(faceImg.gameObject()).stretch();
    ui::Button& button = root.addComponent<ui::Button>();
    button.setTargetGraphic(&faceImg);
    return {button, faceImg.gameObject()};
}

ui::Image& icon(GameObject& face, ui::Sprite sprite, Color color, float inset) {
    ui::Image& img = image(face, "Icon", std::move(sprite), color);
    // The far corner takes the negated inset, so a face 80 wide with an inset of 10 leaves the
    // icon 60.
    ui::rectOf(img.gameObject()).stretch({inset, inset}, {-inset, -inset});
    img.setRaycastTarget(false);
    return img;
}

GameObject& safeArea(GameObject& parent) {
    GameObject& o = ui::addUiChild(parent, "SafeArea");
    ui::rectOf(o).stretch();
    o.addComponent<ui::SafeArea>();
    return o;
}

ui::Slider& progressBar(GameObject& parent, const char* name, vec2 anchor, vec2 size, vec2 pos, Color track,
                        Color fill) {
    GameObject& root = ui::addUiChild(parent, name);
    ui::rectOf(root).place(anchor, size, pos);
    // Half the height gives fully round ends; the cast drops any fraction.
    const int radius = static_cast<int>(size.y / 2);
    ui::rectOf(rounded(root, "Track", radius, track).gameObject()).stretch();
    GameObject& area = ui::addUiChild(root, "FillArea");
    // The gap round the fill is a sixth of the height, up to 6 units: a bar 30 high gets 5, and
    // one of 36 or more gets 6.
    const float inset = std::min(6.0f, size.y / 6);
    ui::rectOf(area).stretch({inset, inset}, {-inset, -inset});
    // Taking the inset off the radius keeps the fill's ends concentric with the track's: at height
    // 30 the track has radius 15 and the fill 10.
    ui::Image& bar = rounded(area, "Fill", static_cast<int>(size.y / 2 - inset), fill);
    ui::rectOf(bar.gameObject()).stretch();
    ui::Slider& slider = root.addComponent<ui::Slider>();
    // With no target graphic and no interaction the slider only displays a value, which it shows
    // through the fill rectangle set below.
    slider.setTargetGraphic(nullptr);
    slider.setInteractable(false);
    slider.setFillRect(&ui::rectOf(bar.gameObject()));
    return slider;
}

}  // namespace tumble::kit
