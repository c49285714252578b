/*
 * Writes small PNGs to a temporary folder and loads them back as textures, comparing size and
 * bytes, then checks that failures name the file concerned.
 */
#include <gtest/gtest.h>

#include "engine/render/png_file.h"
#include "engine/render/texture.h"
#include "tests/support/platform_test_support.h"

namespace tumble {
namespace {

TEST(RenderTextureFile, PngsRoundTripExactlyWithOrWithoutAlpha) {
    test::TempDir dir;
    for (bool seeThrough : {false, true}) {
        Image img(5, 3);
        // Only the first column of the second image is half transparent. Comparing stored bytes
        // later keeps the rounding of these fractions out of the result.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                img.setPixel(x, y, Color(x / 4.0f, y / 2.0f, 0.3f, seeThrough && x == 0 ? 0.5f : 1.0f));
        const std::string path = dir / (seeThrough ? "alpha.png" : "opaque.png");
        ASSERT_EQ(writePng(img, path), "");
        std::string error;
        auto tex = Texture::load(path, &error);
        ASSERT_TRUE(tex) << error;
        EXPECT_EQ(tex->width(), 5);
        EXPECT_EQ(tex->height(), 3);
        EXPECT_EQ(tex->pixels(), img.rgba) << "rows top first, as written";
    }
}

TEST(RenderTextureFile, UnreadableFilesAreReportedByName) {
    test::TempDir dir;
    test::writeFile(dir / "notes.png", "this is not a picture");
    // One path does not exist, the other exists but holds plain text.
    for (const std::string& path : {dir / "missing.png", dir / "notes.png"}) {
        std::string error;
        EXPECT_EQ(Texture::load(path, &error), nullptr);
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
    // writePng returns its error as text, empty on success; here the parent folder is absent.
    EXPECT_NE(writePng(Image(2, 2), dir / "no/such/folder/x.png").find("no/such/folder/x.png"), std::string::npos);
}

}  // namespace
}  // namespace tumble
