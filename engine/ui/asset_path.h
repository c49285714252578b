#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tumble {

/// Where a shipped file (under assets/) was found, or why it was not.
struct AssetLookup {
    std::string path;   ///< the file, set when `error` is empty
    std::string error;  ///< names the file, every place looked in and what to do
    bool ok() const { return error.empty(); }
};

/// Finds `relative` (e.g. "fonts/Quicksand-Bold.ttf") among the shipped assets. Looks, in
/// order, in $TUMBLE_ASSETS (when set and not empty), in assets/ beside the executable and
/// one and two folders above it (a build folder inside the source tree), and in the source
/// tree this engine was built from. The first existing file wins.
AssetLookup findAsset(std::string_view relative);

/// The path of a shipped asset, or an empty string when it is nowhere (findAsset says why).
std::string assetPath(std::string_view relative);

/// The folders findAsset looks in, in order (for messages and tests).
std::vector<std::string> assetRoots();

}  // namespace tumble
