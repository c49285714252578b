#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "game/stagefile/stage_def.h"

namespace tumble {

/// A stage file read and checked: the definition, or the reason it was refused.
struct StageFileResult {
    std::optional<StageDef> def;
    /// Names the stage and the JSON path of the fault, e.g.
    /// "stage 's_easy_stage3': /platforms/2/limitX: expected [min, max]".
    std::string error;
    bool ok() const { return def.has_value(); }
};

/// Parses and validates the text of the stage file of template `name`. Every key is
/// checked: its type, its range, that it belongs where it stands (unknown or misspelt keys
/// are refused) and that the names it refers to exist. Only the first fault is reported.
StageFileResult parseStageFile(std::string_view name, std::string_view jsonText);

/// Reads and parses a stage file from disk; the stage is named after the file's stem.
StageFileResult loadStageFile(const std::string& path);

}  // namespace tumble
