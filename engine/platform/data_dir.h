#pragma once
#include <string>
#include <string_view>

namespace tumble {

/// A data folder, or why none could be used.
struct DataDir {
    std::string path;   ///< The folder, set when `error` is empty.
    std::string error;  ///< Names the folder and says what the user can do; empty on success.
    bool ok() const { return error.empty(); }
};

/// Picks the folder Tumble keeps its files in, without touching the disk. In order of
/// precedence: `commandLineOverride` (the --data-dir value; empty when not given),
/// $TUMBLE_DATA_DIR, $XDG_DATA_HOME/tumble, $HOME/.local/share/tumble. Empty variables count
/// as unset, and a relative $XDG_DATA_HOME is ignored as the XDG rules require. Fails only
/// when none of them gives a folder.
DataDir resolveDataDir(std::string_view commandLineOverride);

/// Creates `path` and its missing parents (like mkdir -p) and checks that a file can be
/// written in it. Returns `path` or a message naming the folder.
DataDir prepareDataDir(const std::string& path);

/// Checks that a file can be created and written in the existing folder `path`.
/// Returns an empty string, or a message naming the folder and saying what to do.
std::string checkDataDirWritable(const std::string& path);

}  // namespace tumble
