#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/image.h"

namespace tumble {

/// Pixels that materials sample, shared between them through shared_ptr. Colours are
/// sRGB as in an image file; uv (0, 0) is the image's bottom-left corner and (1, 1) its
/// top-right. The renderer uploads the pixels and uploads again after any change.
class Texture {
public:
    enum class Filter { Nearest, Bilinear, Trilinear };
    enum class Wrap { Clamp, Repeat };

    /// RGBA8 pixels, rows top first; `rgba` holds width * height * 4 bytes.
    Texture(int width, int height, std::vector<std::uint8_t> rgba);
    explicit Texture(Image image) : Texture(image.width, image.height, std::move(image.rgba)) {}
    /// Pixels painted when first read (see painted()).
    Texture(int width, int height, std::function<Image()> paint);
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// A texture made in code from pixels (rows top first).
    static std::shared_ptr<Texture> fromPixels(int width, int height, std::vector<std::uint8_t> rgba);
    static std::shared_ptr<Texture> fromImage(Image image);
    /// A texture whose pixels `paint` makes (an image of width x height) when they are first
    /// read, as by the renderer's upload: a world that never draws it (a headless trial)
    /// never pays for the painting.
    static std::shared_ptr<Texture> painted(int width, int height, std::function<Image()> paint);
    /// Reads a PNG file. On failure returns nullptr and sets `*error` to a message naming the
    /// file.
    static std::shared_ptr<Texture> load(const std::string& path, std::string* error);

    int width() const { return width_; }
    int height() const { return height_; }
    /// RGBA8, rows top first; empty for a RenderTexture, whose pixels live on the GPU.
    const std::vector<std::uint8_t>& pixels() const {
        if (paint_) paintNow();
        return pixels_;
    }
    /// A painted texture whose pixels have not been read yet (so not painted yet).
    bool paintPending() const { return static_cast<bool>(paint_); }
    /// Replaces the pixels (same size).
    void setPixels(std::vector<std::uint8_t> rgba);

    Filter filter() const { return filter_; }
    void setFilter(Filter f) { filter_ = f; ++revision_; }
    /// How uv outside 0..1 samples, across (u) and up (v).
    Wrap wrapU() const { return wrapU_; }
    Wrap wrapV() const { return wrapV_; }
    void setWrap(Wrap both) { setWrap(both, both); }
    /// Along an axis the picture does not change on, either wrap shows the same: a software
    /// rasteriser builds a shader per sampler state, so such textures take their siblings'.
    void setWrap(Wrap u, Wrap v) {
        wrapU_ = u;
        wrapV_ = v;
        ++revision_;
    }

    /// Grows on every change, so the renderer knows when to upload again.
    std::uint64_t revision() const { return revision_; }
    /// True for a RenderTexture: a camera draws into it instead of pixels being uploaded.
    virtual bool isRenderTarget() const { return false; }

protected:
    /// A texture without CPU pixels (a render target).
    Texture(int width, int height);

private:
    void paintNow() const;

    int width_;
    int height_;
    mutable std::vector<std::uint8_t> pixels_;
    mutable std::function<Image()> paint_;  ///< set until the pixels are painted
    Filter filter_ = Filter::Trilinear;
    Wrap wrapU_ = Wrap::Clamp;
    Wrap wrapV_ = Wrap::Clamp;
    std::uint64_t revision_ = 1;
};

}  // namespace tumble
