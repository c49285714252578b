/*
 * Derives a canvas's pixel scale from the screen, and collects root canvases in draw order. The
 * scale is computed on each call from the screen size, reference and match, so a resize or changed
 * setting shows at the next query.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/ui_screen.h"

namespace tumble::ui {

void Canvas::awake() { rectOf(gameObject()); }

void Canvas::setReferenceResolution(vec2 r) {
    assert(r.x > 0 && r.y > 0 && "a canvas reference resolution needs a positive width and height");
    // With asserts compiled out, a bad size leaves the old reference in place, since scaleFactor()
    // divides by both components.
    if (r.x > 0 && r.y > 0) reference_ = r;
}

void Canvas::setMatchWidthOrHeight(float m) { match_ = std::clamp(m, 0.0f, 1.0f); }

vec2 Canvas::screenSize() const {
    const UiScreen* s = findScreen(world());
    return s ? s->size() : reference_;
}

float Canvas::scaleFactor() const {
    const vec2 screen = screenSize();
    // Blending in log space makes 0.5 the geometric mean: a screen twice as wide and half as
    // tall as the reference keeps a factor of 1.
    const float lw = std::log2(screen.x / reference_.x);
    const float lh = std::log2(screen.y / reference_.y);
    // With a 1080 x 1920 reference, a 2160 x 1920 screen gives lw = 1 and lh = 0: match 0 yields
    // 2, match 1 yields 1, match 0.5 about 1.41.
    return std::exp2(lw + (lh - lw) * match_);
}

bool Canvas::isRootCanvas() const {
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        if (o->getComponent<Canvas>()) return false;
    return true;
}

UiFrame Canvas::rootFrame() const {
    const vec2 s = size();
    return {UiRect{0, 0, s.x, s.y}, mat4(1)};
}

void Canvas::updateLayout() { walkCanvas(*this, WalkMode::Layout, [](const WalkNode&) {}); }

std::vector<Canvas*> rootCanvases(const World& world) {
    std::vector<Canvas*> all;
    for (size_t i = 0; i < world.rootCount(); ++i)
        for (Canvas* c : world.root(i).getComponentsInChildren<Canvas>())
            if (c->isActiveAndEnabled() && c->isRootCanvas()) all.push_back(c);
    // The stable sort keeps canvases of equal order in the hierarchy order they were collected in.
    std::stable_sort(all.begin(), all.end(), [](Canvas* a, Canvas* b) { return a->sortOrder() < b->sortOrder(); });
    return all;
}

Canvas& createCanvas(World& world, std::string name, GameObject* parent) {
    GameObject& obj = world.createObject(std::move(name), parent);
    rectOf(obj);
    return obj.addComponent<Canvas>();
}

}  // namespace tumble::ui
