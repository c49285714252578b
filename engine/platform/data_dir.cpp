#include "engine/platform/data_dir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace tumble {
namespace {

constexpr std::string_view kWhatToDo = "; set TUMBLE_DATA_DIR or pass --data-dir with a writable folder";

std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string errnoText(int error) { return std::generic_category().message(error); }

std::string failure(std::string_view what, const std::string& path, int error) {
    std::string out(what);
    out += " data folder '" + path + "': " + errnoText(error);
    out += kWhatToDo;
    return out;
}

bool isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Makes one folder; an existing folder is fine, anything else existing there is not.
int makeOne(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) == 0) return 0;
    int error = errno;
    if (error == EEXIST) return isDirectory(path) ? 0 : ENOTDIR;
    return error;
}

}  // namespace

DataDir resolveDataDir(std::string_view commandLineOverride) {
    if (!commandLineOverride.empty()) return {std::string(commandLineOverride), ""};
    if (std::string dir = env("TUMBLE_DATA_DIR"); !dir.empty()) return {dir, ""};
    std::string base = env("XDG_DATA_HOME");
    if (base.empty() || base.front() != '/') {
        std::string home = env("HOME");
        if (home.empty())
            return {"", "cannot find a data folder: neither XDG_DATA_HOME nor HOME is set" +
                            std::string(kWhatToDo)};
        base = home + (home.back() == '/' ? "" : "/") + ".local/share";
    }
    return {base + (base.back() == '/' ? "" : "/") + "tumble", ""};
}

DataDir prepareDataDir(const std::string& path) {
    if (path.empty()) return {"", "the data folder path is empty" + std::string(kWhatToDo)};
    // Walk the prefixes so that every missing parent is made, as mkdir -p does.
    for (size_t end = path.find('/', 1); ; end = path.find('/', end + 1)) {
        std::string prefix = path.substr(0, end);
        if (!prefix.empty() && prefix.back() != '/') {
            if (int error = makeOne(prefix)) return {"", failure("cannot create", path, error)};
        }
        if (end == std::string::npos) break;
    }
    if (std::string error = checkDataDirWritable(path); !error.empty()) return {"", error};
    return {path, ""};
}

std::string checkDataDirWritable(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return failure("cannot use", path, errno);
    if (!S_ISDIR(st.st_mode)) return failure("cannot use", path, ENOTDIR);
    // Permission bits do not tell the whole story (root, read-only mounts, full disks),
    // so try what the game will do: create a file and write to it.
    std::string probe = path + "/.tumble-write-check-XXXXXX";
    int fd = ::mkostemp(probe.data(), O_CLOEXEC);
    if (fd < 0) return failure("cannot write to", path, errno);
    int error = ::write(fd, "x", 1) == 1 ? 0 : errno;
    ::close(fd);
    ::unlink(probe.c_str());
    return error ? failure("cannot write to", path, error) : "";
}

}  // namespace tumble
