#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"

namespace tumble {
class World;
}

namespace tumble::ui {

/// The root of a UI tree: its object's descendants are laid out, drawn and hit-tested in
/// canvas units, which it maps to screen pixels by one uniform scale factor. The layout is
/// designed at the reference resolution (1080 x 1920 by default, a portrait phone); on
/// another screen the factor is
///     exp(lerp(log(screenW / refW), log(screenH / refH), matchWidthOrHeight))
/// and the canvas then measures screen / factor units. The default match is 0 (width): the
/// canvas is always 1080 units wide, and a taller phone (1080 x 2340) gets more height
/// rather than a narrower layout that would clip rows designed for the full width. 1 matches
/// height; 0.5 blends the two (for layouts that must fit both ways, e.g. landscape).
///
/// The screen size comes from the world's UiScreen (ui::screen(world).setSize(w, h), which
/// the app calls every frame); without one the canvas assumes the reference resolution.
/// The canvas object's own Transform is ignored: the canvas always covers the screen.
/// Canvases nested under another canvas act as plain UI objects.
class Canvas : public Component {
public:
    void awake() override;

    vec2 referenceResolution() const { return reference_; }
    void setReferenceResolution(vec2 r);
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float m);
    /// Root canvases draw in increasing sort order (ties: hierarchy order); later on top.
    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int order) { sortOrder_ = order; }

    /// Screen size in pixels.
    vec2 screenSize() const;
    /// Screen pixels per canvas unit.
    float scaleFactor() const;
    /// The canvas size in canvas units (screenSize / scaleFactor).
    vec2 size() const { return screenSize() / scaleFactor(); }
    /// No ancestor has a Canvas.
    bool isRootCanvas() const;
    /// The canvas rect, from (0, 0) at the screen's lower-left, and an identity mapping.
    UiFrame rootFrame() const;

    /// Runs the layout components (SafeArea, GridLayoutGroup...) from the top down so
    /// that every rect is up to date. Drawing and hit testing call it first.
    void updateLayout();

private:
    vec2 reference_{1080, 1920};
    float match_ = 0;
    int sortOrder_ = 0;
};

/// The active, enabled root canvases of the world, in draw order (bottom first).
std::vector<Canvas*> rootCanvases(const World& world);

/// A new top-level object (or child of `parent`) with a Canvas and its RectTransform.
Canvas& createCanvas(World& world, std::string name, GameObject* parent = nullptr);

}  // namespace tumble::ui
