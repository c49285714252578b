// Fuzz target: the preferences store opens any file as its store. A file it cannot read is
// moved aside and a fresh store starts; either way what it then saves reads back the same.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/log.h"
#include "engine/platform/sqlite_preferences.h"

namespace {

namespace fs = std::filesystem;

class SilentLog : public tumble::Log {
public:
    void write(tumble::LogLevel, std::string_view) override {}
};

// One private folder for the whole run, in memory where the system has a tmpfs; removed at exit.
struct Folder {
    std::string path;
    Folder() {
        std::string pattern = (fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp") + std::string("/tumble-fuzz-XXXXXX");
        if (!::mkdtemp(pattern.data())) __builtin_trap();
        path = pattern;
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

const std::string& folder() {
    static const Folder f;
    return f.path;
}

void emptyFolder() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder(), ec)) fs::remove_all(entry.path(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    emptyFolder();
    const std::string path = folder() + "/" + std::string(tumble::SqlitePreferences::kFileName);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    SilentLog log;
    std::string error;
    auto prefs = tumble::SqlitePreferences::open(path, log, &error);
    if (!prefs) return 0;  // refused with a message, as for a folder it cannot use
    const int stage = prefs->getInt("STAGE_CURRNET", 0);
    const std::string gacha = prefs->getString("GACHA_READY_TIME", "");
    prefs->hasKey("COIN_NUM");
    prefs->setInt("STAGE_CURRNET", stage + (stage < 1000 ? 1 : -1));
    prefs->setString("GACHA_READY_TIME", gacha + "1");
    if (!prefs->save()) return 0;
    const int savedStage = prefs->getInt("STAGE_CURRNET", 0);
    prefs.reset();

    auto again = tumble::SqlitePreferences::open(path, log, &error);
    if (!again || again->getInt("STAGE_CURRNET", 0) != savedStage || again->getString("GACHA_READY_TIME", "") != gacha + "1")
        __builtin_trap();
    return 0;
}
