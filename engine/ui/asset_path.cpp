/*
 * Builds an ordered list of candidate asset folders and probes them for a regular file, stopping
 * at the first hit. The list is rebuilt from the environment and the executable's location on
 * every lookup; nothing is cached between calls.
 */
#include "engine/ui/asset_path.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tumble {

namespace fs = std::filesystem;

namespace {

fs::path executableDir() {
    std::error_code ec;
    // The error code overload reports a failed read instead of throwing; the empty path then makes
    // assetRoots() skip the executable's folders.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

// This file sits at engine/ui/ in the source tree: three levels up is the tree's root.
fs::path sourceRoot() { return fs::path(__FILE__).parent_path().parent_path().parent_path(); }

}  // namespace

std::vector<std::string> assetRoots() {
    std::vector<std::string> roots;
    if (const char* env = std::getenv("TUMBLE_ASSETS"); env && *env) roots.emplace_back(env);
    if (fs::path exe = executableDir(); !exe.empty()) {
        roots.push_back((exe / "assets").string());
        roots.push_back((exe.parent_path() / "assets").string());
        roots.push_back((exe.parent_path().parent_path() / "assets").string());
    }
    // __FILE__ can be relative, depending on how the compiler was invoked, and would then resolve
    // against the working directory.
    if (fs::path src = sourceRoot(); src.is_absolute()) roots.push_back((src / "assets").lexically_normal().string());
    return roots;
}

AssetLookup findAsset(std::string_view relative) {
    std::string tried;
    for (const std::string& root : assetRoots()) {
        fs::path candidate = fs::path(root) / relative;
        std::error_code ec;
        // A folder of that name, or a failed check, counts as not found.
        if (fs::is_regular_file(candidate, ec)) return {candidate.lexically_normal().string(), {}};
        tried += "\n  " + candidate.string();
    }
    return {{},
            "asset '" + std::string(relative) + "' not found; looked in:" + tried +
                "\n  copy the assets/ folder beside the executable or set TUMBLE_ASSETS to the folder that holds it"};
}

std::string assetPath(std::string_view relative) { return findAsset(relative).path; }

}  // namespace tumble
