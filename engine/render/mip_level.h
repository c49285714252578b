#pragma once
#include <cstdint>
#include <vector>

namespace tumble {

/// The next smaller mip level of RGBA8 pixels `width` x `height` (rows in either order, kept):
/// max(1, width / 2) x max(1, height / 2), each texel a bilinear sample of the level above at
/// its centre, edges clamped, with weights of 1/256 and each blend rounded: exactly the
/// levels Mesa's software rasteriser makes with glGenerateMipmap, which there costs blit
/// shaders compiled for each new size class, a long wait at start-up.
std::vector<std::uint8_t> nextMipLevel(const std::vector<std::uint8_t>& rgba, int width, int height);

}  // namespace tumble
