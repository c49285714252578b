#pragma once
// Shared by the preferences tests: a store in a private folder, reopened at will.
#include <sqlite3.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "engine/platform/sqlite_preferences.h"
#include "tests/support/platform_test_support.h"

namespace tumble::test {

class PrefsFolder {
public:
    std::string path() const { return dir_ / "prefs.sqlite"; }
    const std::string& folder() const { return dir_.path(); }

    /// Opens the store, failing the test when that fails.
    std::unique_ptr<SqlitePreferences> open() {
        std::string error;
        auto prefs = SqlitePreferences::open(path(), log, &error);
        EXPECT_TRUE(prefs) << error;
        return prefs;
    }

    RecordingLog log;

private:
    TempDir dir_;
};

/// Runs PRAGMA integrity_check on the file through a connection of its own.
inline std::string integrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        else
            result = sqlite3_errmsg(db);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

/// Runs SQL on the file through a connection of its own; returns the error text or "".
inline std::string execSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string error;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) error = sqlite3_errmsg(db);
    char* message = nullptr;
    if (error.empty() && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        error = message ? message : "failed";
        sqlite3_free(message);
    }
    sqlite3_close(db);
    return error;
}

}  // namespace tumble::test
