/*
 * Checks how a relative asset name becomes a path on disk, first with the environment as it is and
 * then with a temporary directory placed in front through TUMBLE_ASSETS. `findAsset` returns
 * either a path or an error text, and `assetPath` gives just the path for the same lookup.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/ui/asset_path.h"
#include "engine/ui/font_library.h"
#include "tests/support/platform_test_support.h"

namespace tumble {
namespace {

TEST(UiAssets, TheShippedFontsAndTheirLicencesResolve) {
    for (const char* rel : {ui::FontLibrary::kPrimaryFont, ui::FontLibrary::kFallbackFont, "fonts/Quicksand-OFL.txt",
                            "fonts/DejaVu-LICENSE.txt"}) {
        // The assertion stops at the first name that fails and prints the lookup's own message.
        AssetLookup found = findAsset(rel);
        ASSERT_TRUE(found.ok()) << found.error;
        EXPECT_TRUE(std::filesystem::is_regular_file(found.path)) << found.path;
        EXPECT_EQ(assetPath(rel), found.path);
    }
    std::ifstream licence(assetPath("fonts/Quicksand-OFL.txt"));
    // Stream buffer iterators keep whitespace, so the text is read as it stands. The extra
    // parentheses stop the line from being parsed as a function declaration.
    std::string text((std::istreambuf_iterator<char>(licence)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Open Font License"), std::string::npos);
}

TEST(UiAssets, TumbleAssetsComesFirstAndAMissingFileNamesWhereItLooked) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "fonts");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // lookup. Its content shows that a lookup does not check for a real font.
    std::ofstream(dir / "fonts/Quicksand-Bold.ttf") << "not really a font";
    {
        test::ScopedEnv env("TUMBLE_ASSETS", dir.path());
        EXPECT_EQ(assetPath("fonts/Quicksand-Bold.ttf"), dir / "fonts/Quicksand-Bold.ttf");
        EXPECT_EQ(assetRoots().front(), dir.path());
        AssetLookup missing = findAsset("fonts/Missing.ttf");
        EXPECT_FALSE(missing.ok());
        EXPECT_EQ(assetPath("fonts/Missing.ttf"), "");
        // The message has to name the file, the directory searched and the variable that can
        // change it.
        EXPECT_NE(missing.error.find("fonts/Missing.ttf"), std::string::npos);
        EXPECT_NE(missing.error.find(dir.path()), std::string::npos);
        EXPECT_NE(missing.error.find("TUMBLE_ASSETS"), std::string::npos);
    }
    {
        test::ScopedEnv env("TUMBLE_ASSETS", std::string());
        EXPECT_NE(assetPath("fonts/Quicksand-Bold.ttf"), dir / "fonts/Quicksand-Bold.ttf") << "empty means unset";
    }
}

}  // namespace
}  // namespace tumble
