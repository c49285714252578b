#pragma once
#include "engine/ui/graphic.h"

namespace tumble::ui {

/// Any texture over the rect, including a RenderTexture a camera draws into (a skin's
/// portrait), showing the part of it given by uvRect.
class RawImage : public Graphic {
public:
    RawImage() = default;
    explicit RawImage(std::shared_ptr<Texture> texture) : texture_(std::move(texture)) {}

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<Texture> t) {
        texture_ = std::move(t);
        setVerticesDirty();
    }
    /// The part of the texture shown, in uv units (from its lower-left corner).
    UiRect uvRect() const { return uvRect_; }
    void setUvRect(UiRect r) {
        uvRect_ = r;
        setVerticesDirty();
    }

    std::shared_ptr<Texture> mainTexture() const override { return texture_; }

protected:
    void populate(UiVertexList& out, const UiRect& rect, float) override {
        addQuad(out, rect.min(), rect.max(), uvRect_.min(), uvRect_.max(), Color32::from(color()));
    }

private:
    std::shared_ptr<Texture> texture_;
    UiRect uvRect_{0, 0, 1, 1};
};

}  // namespace tumble::ui
