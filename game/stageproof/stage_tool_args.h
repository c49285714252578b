#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/log.h"

namespace tumble {

/// What the stage tools' command lines share: the stage folder (`--dir DIR`) and the stage
/// names given, checked against the play order (or the folder's files), and the shipped
/// folder found when no --dir was given. Every message starts with the tool's name.
struct StageToolArgs {
    std::string tool;                 ///< the program's name, as messages start
    std::string dir;                  ///< --dir; after resolve(), the folder to read
    std::vector<std::string> wanted;  ///< the stage names given, in order
    std::vector<std::string> names;   ///< after resolve(): the names to load

    enum class Take { Taken, Unknown, Error };
    /// Takes argv[i] when it is --dir (then i moves past its folder) or a stage name (not
    /// starting "--"). Unknown: an option this does not know (the tool's own, or a mistake).
    /// Error: --dir without its folder, the message already printed (exit with 2).
    Take take(int argc, char** argv, int& i);

    /// Lists the names (the play order, or the stems of DIR's .json files), checks every
    /// wanted name is among them, then finds the shipped folder when no --dir was given.
    /// With `requireFiles` a --dir without stage files is an error too. Prints the message
    /// and returns false on an error (exit with 2).
    bool resolve(bool requireFiles);
};

/// Writes only the error lines, to stderr: what a stage tool's report needs from the game's
/// log (a stage file's complaints); everything else is noise there.
class ToolErrorLog : public Log {
public:
    void write(LogLevel level, std::string_view line) override;
};

/// "0.4 0.5 1.9": release moments as the stage tools list them, to a tenth of a second.
std::string momentList(const std::vector<double>& moments);

}  // namespace tumble
