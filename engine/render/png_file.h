#pragma once
#include <optional>
#include <string>

#include "engine/render/image.h"

namespace tumble {

/// Reads an image file (PNG; stb_image also takes JPEG, BMP, TGA) as RGBA8. On failure
/// returns nullopt and sets `*error` to a message naming the file and the reason.
std::optional<Image> readImageFile(const std::string& path, std::string* error);

/// Writes `image` as a PNG (colour only when every pixel is opaque). Returns an empty
/// string, or a message naming the file when it cannot be written.
std::string writePng(const Image& image, const std::string& path);

}  // namespace tumble
