#pragma once
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace tumble::ui {

/// A coloured rectangle, optionally showing a sprite that its colour tints.
///   Simple: the sprite stretched over the rect (or fitted inside it with preserveAspect).
///   Sliced: nine-slice: the corners keep their size (border pixels times borderScale
///   canvas units), the edges stretch one way and the middle both ways; when the rect is
///   smaller than two borders the borders shrink to fit. A sprite without borders draws
///   as Simple.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced };

    Image() = default;
    explicit Image(Sprite sprite, Type type = Type::Simple) : sprite_(std::move(sprite)), type_(type) {}

    const Sprite& sprite() const { return sprite_; }
    void setSprite(Sprite s);
    Type type() const { return type_; }
    void setType(Type t);
    /// Canvas units per border pixel of a sliced sprite (2: corners twice the texture's).
    float borderScale() const { return borderScale_; }
    void setBorderScale(float s);
    /// Keep the sprite's aspect ratio inside the rect (Simple only).
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool p);
    /// Draw the middle of a sliced image (off: a frame).
    bool fillCenter() const { return fillCenter_; }
    void setFillCenter(bool f);

    /// Sizes the rect to the sprite region's pixels, one canvas unit each.
    void setNativeSize();

    std::shared_ptr<Texture> mainTexture() const override { return sprite_.texture; }

protected:
    void populate(UiVertexList& out, const UiRect& rect, float scale) override;

private:
    void populateSliced(UiVertexList& out, const UiRect& rect, Color32 color) const;

    Sprite sprite_;
    Type type_ = Type::Simple;
    float borderScale_ = 1;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
};

}  // namespace tumble::ui
