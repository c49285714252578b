#include "engine/render/texture.h"

#include <gtest/gtest.h>

namespace tumble {
namespace {

TEST(RenderTexture, APaintedTextureIsPaintedOnceWhenItsPixelsAreFirstRead) {
    int painted = 0;
    auto paint = [&painted] {
        ++painted;
        Image img(3, 2);
        img.setPixel(2, 1, Color(1, 0, 0, 1));
        return img;
    };
    auto tex = Texture::painted(3, 2, paint);
    EXPECT_EQ(tex->width(), 3);
    EXPECT_EQ(tex->height(), 2);
    EXPECT_EQ(painted, 0) << "nothing read yet";
    const std::uint64_t revision = tex->revision();
    EXPECT_EQ(tex->pixels(), paint().rgba);
    EXPECT_EQ(painted, 2);  // once for the texture, once here
    tex->pixels();
    EXPECT_EQ(painted, 2);
    EXPECT_EQ(tex->revision(), revision) << "painting is not a change to upload again";

    // Pixels set before any read replace the picture, which is then never painted.
    auto replaced = Texture::painted(3, 2, paint);
    replaced->setPixels(std::vector<std::uint8_t>(3 * 2 * 4, 7));
    EXPECT_EQ(replaced->pixels(), std::vector<std::uint8_t>(3 * 2 * 4, 7));
    EXPECT_EQ(painted, 2);
}

}  // namespace
}  // namespace tumble
