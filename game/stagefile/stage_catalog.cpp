/*
 * Finds the stage folder and turns a list of stage names into a catalog of playable templates. A
 * name goes into exactly one of three outcomes: missing, failed, or loaded. For a loaded stage the
 * template, definition and name are appended together, so one index fits all three vectors, and
 * indexOf relies on that.
 */
#include "game/stagefile/stage_catalog.h"

#include <algorithm>
#include <filesystem>

#include "engine/platform/log.h"
#include "engine/ui/asset_path.h"
#include "game/stagefile/stage_build.h"
#include "game/stagefile/stage_parse.h"

namespace tumble {

namespace fs = std::filesystem;

int StageCatalog::indexOf(const std::string& name) const {
    for (size_t i = 0; i < loaded.size(); ++i)
        if (loaded[i] == name) return static_cast<int>(i);
    return -1;
}

StageCatalog loadStageCatalog(const std::string& stagesDir, const std::vector<std::string>& nameList, Log& log) {
    StageCatalog cat;
    std::error_code ec;
    if (!fs::is_directory(stagesDir, ec))
        log.error("stages: folder '" + stagesDir + "' not found; no stage can be played");
    size_t present = 0;
    // A missing folder does not end the function: the names that are not found land in `missing`,
    // and the summary is still logged.
    for (const std::string& name : nameList) {
        const fs::path file = fs::path(stagesDir) / (name + ".json");
        if (!fs::exists(file, ec)) {
            cat.missing.push_back(name);
            continue;
        }
        ++present;
        StageFileResult r = loadStageFile(file.string());
        if (!r.ok()) {
            log.error(r.error);
            cat.failed.push_back({name, r.error});
            continue;
        }
        // The template must be built first, since the next line moves the definition out of the
        // result.
        cat.templates.push_back(buildStageTemplate(*r.def));
        cat.defs.push_back(std::move(*r.def));
        cat.loaded.push_back(name);
    }
    log.info("stages: " + std::to_string(present) + " of " + std::to_string(nameList.size()) + " present");
    return cat;
}

std::vector<std::string> stageFileNames(const std::string& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
    // Directory iteration has no specified order, so sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

std::string findStagesDir(std::string* error) {
    std::string tried;
    for (const std::string& root : assetRoots()) {
        const fs::path dir = fs::path(root) / "stages";
        std::error_code ec;
        // The first root that holds the folder wins, so the order of assetRoots decides between
        // several copies.
        if (fs::is_directory(dir, ec)) return dir.lexically_normal().string();
        tried += "\n  " + dir.string();
    }
    if (error)
        *error = "the stage folder 'stages' was not found among the assets; looked in:" + tried +
                 "\n  copy the assets/ folder beside the executable or set TUMBLE_ASSETS to the folder that holds it";
    return {};
}

}  // namespace tumble
