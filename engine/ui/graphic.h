#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/color.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_vertex.h"

namespace tumble {
class Texture;
}

namespace tumble::ui {

class Canvas;
class RectTransform;
class VertexModifier;

/// Something the canvas draws and hit-tests: a picture, a text, a plain colour. A graphic
/// builds its geometry (a triangle list in its local space) lazily: only when it is dirty
/// (its own inputs changed), its rect or the canvas scale changed, or the set of enabled
/// VertexModifiers on its object changed. Each rebuild hands the triangles to those
/// modifiers, in component order, to rewrite.
///
/// The colour (with alpha) is baked into the vertices; the tint (set by widgets: a
/// button's pressed shade) and the CanvasGroup alphas multiply in when the canvas draws.
/// Only a graphic with raycastTarget set is hit by pointer tests, whatever its alpha (an
/// invisible full-screen panel still catches presses).
class Graphic : public Component {
public:
    void awake() override;

    Color color() const { return color_; }
    void setColor(Color c);
    void setAlpha(float a) { setColor(color_.withAlpha(a)); }
    Color tint() const { return tint_; }
    void setTint(Color c) { tint_ = c; }

    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool r) { raycastTarget_ = r; }

    /// What the triangles sample (nullptr: none, the vertex colour alone).
    virtual std::shared_ptr<Texture> mainTexture() const { return nullptr; }
    /// Whether the canvas moves this graphic's vertices onto whole pixels when it draws
    /// (text, so that its glyphs map one texel to one pixel).
    virtual bool pixelSnap() const { return false; }

    /// Forces a rebuild of the geometry when it is next read (a VertexModifier's setting
    /// changed, say).
    void setVerticesDirty() { dirty_ = true; }

    /// The geometry for the object's rect as it is now, rebuilt first if needed.
    const UiVertexList& vertices();
    /// The geometry for `rect` (the object's rect relative to its pivot) at `scale` pixels
    /// per canvas unit, rebuilt first if needed.
    const UiVertexList& vertices(const UiRect& rect, float scale);

    RectTransform& rectTransform();

protected:
    /// Writes the geometry of this graphic into `out` (empty on entry) for `rect`.
    virtual void populate(UiVertexList& out, const UiRect& rect, float scale) = 0;
    /// Whether inputs outside this graphic's setters changed since the last build (a text's
    /// font atlas was rebuilt).
    virtual bool isStale() const { return false; }

private:
    std::vector<VertexModifier*> enabledModifiers() const;

    Color color_;
    Color tint_;
    bool raycastTarget_ = true;
    bool dirty_ = true;
    UiRect builtRect_{};
    float builtScale_ = 0;
    std::vector<VertexModifier*> builtModifiers_;
    UiVertexList vertices_;
};

/// A graphic that draws nothing but can be hit (a click area wider than its picture).
class HitArea : public Graphic {
protected:
    void populate(UiVertexList&, const UiRect&, float) override {}
};

}  // namespace tumble::ui
