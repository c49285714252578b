/*
 * Turns a stage tool's arguments into a stage folder and a list of names, and filters and formats
 * what the tools print. A caller passes each argument through take(), which fills dir and wanted,
 * and then calls resolve(), which checks them and fills names. resolve() comes after the last
 * take() because it reads an empty dir as "no folder given".
 */
#include "game/stageproof/stage_tool_args.h"

#include <algorithm>
#include <cstdio>

#include "game/stage/stage_manager.h"
#include "game/stagefile/stage_catalog.h"

namespace tumble {

StageToolArgs::Take StageToolArgs::take(int argc, char** argv, int& i) {
    const std::string a = argv[i];
    if (a == "--dir") {
        if (i + 1 >= argc) {
            std::fprintf(stderr, "%s: --dir expects a folder\n", tool.c_str());
            return Take::Error;
        }
        dir = argv[++i];
        return Take::Taken;
    }
    // A single dash does not count as an option: "-x" is kept as a stage name, and resolve()
    // checks it like any other.
    if (a.starts_with("--")) return Take::Unknown;
    wanted.push_back(a);
    return Take::Taken;
}

bool StageToolArgs::resolve(bool requireFiles) {
    // Chosen before dir is filled in below, while empty still means the play order.
    names = dir.empty() ? StageManager::nameList() : stageFileNames(dir);
    if (requireFiles && !dir.empty() && names.empty()) {
        std::fprintf(stderr, "%s: no stage files (*.json) in %s\n", tool.c_str(), dir.c_str());
        return false;
    }
    for (const std::string& w : wanted) {
        if (std::find(names.begin(), names.end(), w) != names.end()) continue;
        if (dir.empty())
            std::fprintf(stderr, "%s: '%s' is not a stage of the play order (see StageManager::nameList)\n",
                         tool.c_str(), w.c_str());
        else
            std::fprintf(stderr, "%s: no %s.json in %s\n", tool.c_str(), w.c_str(), dir.c_str());
        return false;
    }
    if (!dir.empty()) return true;
    std::string error;
    dir = findStagesDir(&error);
    if (dir.empty()) {
        std::fprintf(stderr, "%s: %s\n", tool.c_str(), error.c_str());
        return false;
    }
    return true;
}

void ToolErrorLog::write(LogLevel level, std::string_view line) {
    // A string_view need not end in a null, so its length goes in as the precision.
    if (level == LogLevel::Error) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

std::string momentList(const std::vector<double>& moments) {
    std::string out;
    for (double m : moments) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%s%.1f", out.empty() ? "" : " ", m);
        out += buf;
    }
    return out;
}

}  // namespace tumble
