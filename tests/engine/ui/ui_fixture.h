#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/input/pointer_event.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_screen.h"
#include "tests/support/test_world.h"

namespace tumble::ui::test {

/// A headless world with one canvas on a screen of the given size.
class UiFixture : public ::testing::Test {
protected:
    explicit UiFixture(int width = 1080, int height = 1920) {
        screen(tw.world).setSize(width, height);
        canvas = &createCanvas(tw.world, "Canvas");
    }

    GameObject& root() { return canvas->gameObject(); }

    /// A child with a plain Image at a point anchor.
    Image& image(GameObject& parent, std::string name, vec2 anchor, vec2 size, vec2 position = {}) {
        GameObject& o = addUiChild(parent, std::move(name));
        rectOf(o).place(anchor, size, position);
        return o.addComponent<Image>();
    }
    /// A child with a plain Image filling its parent.
    Image& panel(GameObject& parent, std::string name) {
        GameObject& o = addUiChild(parent, std::move(name));
        rectOf(o).stretch();
        return o.addComponent<Image>();
    }

    static PointerEventData at(vec2 p, vec2 press) {
        PointerEventData e;
        e.position = p;
        e.pressPosition = press;
        return e;
    }
    static PointerEventData at(vec2 p) { return at(p, p); }

    tumble::test::TestWorld tw;
    Canvas* canvas = nullptr;
};

}  // namespace tumble::ui::test
