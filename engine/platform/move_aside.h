#pragma once
#include <string>
#include <string_view>

namespace tumble {

/// The side files SQLite keeps next to a database, which belong with it wherever it goes.
inline constexpr std::string_view kSqliteCompanionSuffixes[] = {"-wal", "-journal", "-shm"};

/// Renames the file `path`, with those of its SQLite companions that exist, out of the way
/// to `<path>.<tag>-<stamp>` (companions: that name plus their suffix), adding "-1", "-2"
/// ... to the name until none of the new names is taken. Never replaces an existing file.
/// Returns the new path of the main file, or an empty string and a reason in `*error`.
std::string moveAside(const std::string& path, std::string_view tag, std::string_view stamp,
                      std::string* error);

/// The local time now as YYYYMMDD-HHMMSS, for the names moveAside gives.
std::string localTimeStamp();

}  // namespace tumble
