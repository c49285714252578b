#pragma once
#include <string>
#include <vector>

#include "engine/core/template.h"
#include "game/stagefile/stage_def.h"

namespace tumble {

class Log;

/// The stage templates that could be made from the stage folder, in play order.
struct StageCatalog {
    std::vector<TemplatePtr> templates;  ///< one per good file, in the order of the names
    std::vector<StageDef> defs;          ///< the same stages' definitions (their solutions)
    std::vector<std::string> loaded;     ///< the same stages' names
    struct Failure {
        std::string name;
        std::string error;  ///< as loadStageFile reports it
    };
    std::vector<Failure> failed;       ///< files that exist but were refused
    std::vector<std::string> missing;  ///< names without a file

    /// Index into templates of the stage `name`, or -1.
    int indexOf(const std::string& name) const;
};

/// Reads `<stagesDir>/<name>.json` for each name that has a file, in order, and builds its
/// template. A bad file is refused with its message in the log and in `failed`; it does not
/// stop the others. Logs "stages: <n> of <names> present" (files found, good or bad).
StageCatalog loadStageCatalog(const std::string& stagesDir, const std::vector<std::string>& nameList, Log& log);

/// The names of the stage files in `dir` (the stems of its .json files), sorted; empty when
/// there are none or the folder cannot be read. For tools that check a folder of drafts.
std::vector<std::string> stageFileNames(const std::string& dir);

/// The shipped stage folder (assets/stages, looked for where findAsset looks for assets),
/// or an empty string with `*error` naming every place looked in.
std::string findStagesDir(std::string* error = nullptr);

}  // namespace tumble
