/*
 * Renames a database file and its side files to a free name beside the original. moveAside picks a
 * candidate name, checks it and its companion names with exists, then moves the main file first
 * and each companion after it through renameNoReplace, which returns 0 or an errno value.
 * localTimeStamp supplies text suitable for the stamp in that name.
 */
#include "engine/platform/move_aside.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <system_error>

namespace tumble {
namespace {

bool exists(const std::string& path) {
    struct stat st {};
    // lstat doesn't follow links, so a dangling symlink counts as present. Errors other than
    // ENOENT count as present too, so a name that can't be checked is treated as taken.
    return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

// rename(2) would silently replace `to`; these two ways never do.
int renameNoReplace(const std::string& from, const std::string& to) {
#ifdef __EMSCRIPTEN__
    // The browser's in-memory file system has neither, and no other process shares it.
    if (exists(to)) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
#else
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // Only these two errors mean the flag is unsupported; others, EEXIST included, go to the
    // caller.
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without RENAME_NOREPLACE: a hard link fails on an existing name too.
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    ::unlink(from.c_str());
    return 0;
#endif
}

}  // namespace

std::string moveAside(const std::string& path, std::string_view tag, std::string_view stamp,
                      std::string* error) {
    assert(error);
    const std::string base = path + "." + std::string(tag) + "-" + std::string(stamp);
    for (int n = 0; n < 1000; ++n) {
        // For base "a.db.bad-S" the tries run "a.db.bad-S", "a.db.bad-S-1", up to
        // "a.db.bad-S-999".
        std::string target = n == 0 ? base : base + "-" + std::to_string(n);
        bool taken = exists(target);
        // Companion names are checked before anything moves, since SQLite finds these files by the
        // main file's name and they must share its number.
        for (std::string_view suffix : kSqliteCompanionSuffixes) taken = taken || exists(target + std::string(suffix));
        if (taken) continue;
        if (int e = renameNoReplace(path, target)) {
            if (e == EEXIST) continue;  // Someone took the name just now.
            *error = std::generic_category().message(e);
            return "";
        }
        for (std::string_view suffix : kSqliteCompanionSuffixes) {
            std::string from = path + std::string(suffix);
            if (!exists(from)) continue;
            // The main file has already moved, so a clash here can't try the next number; it ends
            // the call, leaving the files moved so far under their new names.
            if (int e = renameNoReplace(from, target + std::string(suffix))) {
                *error = "moved '" + path + "' to '" + target + "' but not '" + from + "': " +
                         std::generic_category().message(e);
                return "";
            }
        }
        return target;
    }
    *error = "no free name of the form '" + base + "-N'";
    return "";
}

std::string localTimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local {};
    ::localtime_r(&now, &local);
    char text[32];
    // Fifteen characters for a four-digit year, plus the terminator, fit the buffer.
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace tumble
