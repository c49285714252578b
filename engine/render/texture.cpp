/*
 * Holds a texture's pixels on the CPU, either given at construction or made by a stored painter on
 * the first call to pixels(). Factories wrap the constructors in shared_ptr, and replacing the
 * pixels raises the revision that tells the renderer to upload again.
 */
#include "engine/render/texture.h"

#include <cassert>
#include <utility>

#include "engine/render/png_file.h"

namespace tumble {

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), pixels_(std::move(rgba)) {
    assert(width > 0 && height > 0 && "a texture needs a positive width and height");
    // For example, a 2 x 2 texture needs 16 bytes. The cast makes the product a size_t, so large
    // sizes do not overflow int.
    assert(pixels_.size() == static_cast<size_t>(width) * height * 4 &&
           "texture pixels must be RGBA8: width * height * 4 bytes");
}

Texture::Texture(int width, int height, std::function<Image()> paint)
    : width_(width), height_(height), paint_(std::move(paint)) {
    assert(width > 0 && height > 0 && "a texture needs a positive width and height");
    assert(paint_ && "a painted texture needs its painter");
}

Texture::Texture(int width, int height) : width_(width), height_(height) {
    assert(width > 0 && height > 0 && "a texture needs a positive width and height");
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    return std::make_shared<Texture>(width, height, std::move(rgba));
}

std::shared_ptr<Texture> Texture::fromImage(Image image) { return std::make_shared<Texture>(std::move(image)); }

std::shared_ptr<Texture> Texture::painted(int width, int height, std::function<Image()> paint) {
    return std::make_shared<Texture>(width, height, std::move(paint));
}

void Texture::paintNow() const {
    // The painter is cleared before it runs, so it runs once at most, and reading this texture's
    // pixels from inside it gives the empty vector instead of recursing. The revision stays put,
    // since nobody has read earlier pixels.
    Image img = std::exchange(paint_, nullptr)();
    assert(img.width == width_ && img.height == height_ && "a painted texture's image must have its size");
    pixels_ = std::move(img.rgba);
}

std::shared_ptr<Texture> Texture::load(const std::string& path, std::string* error) {
    std::optional<Image> img = readImageFile(path, error);
    if (!img) return nullptr;
    return fromImage(std::move(*img));
}

void Texture::setPixels(std::vector<std::uint8_t> rgba) {
    assert(!isRenderTarget() && "a RenderTexture's pixels are drawn by a camera, not set");
    assert(rgba.size() == static_cast<size_t>(width_) * height_ * 4 &&
           "texture pixels must be RGBA8: width * height * 4 bytes");
    pixels_ = std::move(rgba);
    // Drops a painter that has not run yet; otherwise the next pixels() call would paint over what
    // was just set.
    paint_ = nullptr;
    ++revision_;
}

}  // namespace tumble
