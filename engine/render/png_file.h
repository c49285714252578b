#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/image.h"

namespace tumble {

/// Reads an image file (PNG; stb_image also takes JPEG, BMP, TGA) as RGBA8. On failure
/// returns nullopt and sets `*error` to a message naming the file and the reason.
std::optional<Image> readImageFile(const std::string& path, std::string* error);

/// Writes `image` as a PNG (colour only when every pixel is opaque). Returns an empty
/// string, or a message naming the file when it cannot be written.
std::string writePng(const Image& image, const std::string& path);
/// Decodes an image held in memory (PNG, as a server sends it). On failure returns nullopt
/// and sets `*error` to the reason, naming `what`. Safe to call from any thread.
std::optional<Image> decodeImage(std::string_view bytes, const std::string& what, std::string* error);
/// The PNG file's bytes for `image` (RGBA); empty when the image is empty.
std::string encodePng(const Image& image);

}  // namespace tumble
