#include "engine/platform/sqlite_preferences.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cassert>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/platform/data_dir.h"
#include "engine/platform/move_aside.h"

namespace tumble {
namespace {

constexpr int kSchemaVersion = 1;
// Long enough to wait out another process's save, short enough not to look like a hang.
constexpr int kBusyTimeoutMs = 10000;

// The CHECK keeps every row readable as exactly one kind, whoever wrote it.
constexpr const char* kCreateTable = R"(CREATE TABLE prefs (
    key TEXT PRIMARY KEY NOT NULL,
    kind TEXT NOT NULL,
    int_value INTEGER,
    text_value TEXT,
    CHECK ((kind = 'int' AND typeof(int_value) = 'integer' AND text_value IS NULL
            AND int_value BETWEEN -2147483648 AND 2147483647)
        OR (kind = 'text' AND int_value IS NULL AND typeof(text_value) = 'text'))
) WITHOUT ROWID)";
constexpr const char* kColumns[] = {"key", "kind", "int_value", "text_value"};

bool isUnreadable(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

bool hasDatabaseHeader(const std::string& path) {
    static constexpr char kMagic[] = "SQLite format 3";  // with its NUL, the first 16 bytes
    char head[sizeof kMagic] = {};
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return true;  // Let SQLite report why it cannot be read.
    size_t n = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    return n == sizeof head && std::memcmp(head, kMagic, sizeof head) == 0;
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    int bytes = sqlite3_column_bytes(statement, column);
    return text && bytes > 0 ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes)) : "";
}

// A prepared statement with its own cleanup; each call returns an SQLite result code.
class Query {
public:
    Query(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
    ~Query() { sqlite3_finalize(statement_); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    int prepared() const { return rc_; }
    sqlite3_stmt* get() const { return statement_; }
    /// SQLITE_ROW, SQLITE_DONE, or an error.
    int step() { return sqlite3_step(statement_); }
    void reset() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    void bindText(int index, std::string_view text) {
        sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }

private:
    sqlite3_stmt* statement_ = nullptr;
    int rc_;
};

// Runs a statement that returns no rows we need.
int run(sqlite3* db, const char* sql) {
    Query query(db, sql);
    if (query.prepared() != SQLITE_OK) return query.prepared();
    int rc;
    while ((rc = query.step()) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Runs a query and collects the first column of every row as text.
int firstColumn(sqlite3* db, const char* sql, std::vector<std::string>* out) {
    Query query(db, sql);
    if (query.prepared() != SQLITE_OK) return query.prepared();
    int rc;
    while ((rc = query.step()) == SQLITE_ROW) out->push_back(columnText(query.get(), 0));
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The names of the schema objects we did not create ourselves, and the schema version.
int readLayout(sqlite3* db, std::vector<std::string>* objects, int* version) {
    std::vector<std::string> versionRow;
    if (int rc = firstColumn(db, "PRAGMA user_version", &versionRow)) return rc;
    *version = versionRow.empty() ? 0 : std::atoi(versionRow[0].c_str());
    return firstColumn(db, "SELECT type || ' ' || name FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                           "ORDER BY name", objects);
}

// Creates the table in a fresh file. The emptiness is checked again under the write lock,
// since another process may be creating it at the same moment.
int createSchema(sqlite3* db) {
    if (int rc = run(db, "BEGIN IMMEDIATE")) return rc;
    std::vector<std::string> objects;
    int version = 0;
    int rc = readLayout(db, &objects, &version);
    if (rc == SQLITE_OK && objects.empty() && version == 0) {
        rc = run(db, kCreateTable);
        if (rc == SQLITE_OK) rc = run(db, ("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
    }
    if (rc == SQLITE_OK) rc = run(db, "COMMIT");
    if (rc != SQLITE_OK) run(db, "ROLLBACK");
    return rc;
}

}  // namespace

void SqlitePreferences::CloseDatabase::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

struct SqlitePreferences::Opened {
    Database db;
    PreferenceTable table;
};

SqlitePreferences::SqlitePreferences(std::string path, Log& log, Database db, PreferenceTable table,
                                     BackgroundFileSync::SyncFn sync)
    : path_(std::move(path)),
      log_(log),
      db_(std::move(db)),
      table_(std::move(table)),
      diskSync_(std::make_unique<BackgroundFileSync>(std::move(sync))) {}

SqlitePreferences::~SqlitePreferences() = default;

SqlitePreferences::Outcome SqlitePreferences::tryOpen(const std::string& path, Opened* out, std::string* reason) {
    *out = Opened{};  // Nothing from an earlier attempt carries over.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        *reason = "not a regular file";
        return Outcome::Unreadable;
    }
    // Tell garbage apart before SQLite opens it: SQLite may delete the side files of a
    // file it cannot read, and those must be moved aside with it.
    if (st.st_size > 0 && !hasDatabaseHeader(path)) {
        *reason = "not a database";
        return Outcome::Unreadable;
    }
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(raw);  // Owns the handle even when the open failed.
    auto fail = [&](int code) {
        *reason = db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(code);
        if (isUnreadable(code)) return Outcome::Unreadable;
        return (code & 0xff) == SQLITE_BUSY ? Outcome::Busy : Outcome::Failed;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        *reason = "the file is read-only";
        return Outcome::Failed;
    }
    // Everything up to the journal mode only reads, so a file we move aside keeps its bytes.
    // The checks and the load share one read transaction: a store that another process is
    // creating at this moment is then seen before or after, never half made.
    for (int pass = 0;; ++pass) {
        if ((rc = run(db.get(), "BEGIN"))) return fail(rc);
        std::vector<std::string> check;
        // The full check, not quick_check: a store whose rows are out of key order passes the
        // quick one, and a save into it adds a second row under a key instead of replacing it.
        if ((rc = firstColumn(db.get(), "PRAGMA integrity_check", &check))) return fail(rc);
        if (check.size() != 1 || check[0] != "ok") {
            *reason = "integrity check: " + (check.empty() ? std::string("no result") : check[0]);
            return Outcome::Unreadable;
        }

        std::vector<std::string> objects;
        int version = 0;
        if ((rc = readLayout(db.get(), &objects, &version))) return fail(rc);
        if (objects.empty() && version == 0 && pass == 0) {
            if ((rc = run(db.get(), "COMMIT")) || (rc = createSchema(db.get()))) return fail(rc);
            continue;
        }
        std::vector<std::string> columns;
        if (version == kSchemaVersion && objects == std::vector<std::string>{"table prefs"})
            if ((rc = firstColumn(db.get(), "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", &columns)))
                return fail(rc);
        if (!std::equal(columns.begin(), columns.end(), std::begin(kColumns), std::end(kColumns))) {
            *reason = "not a Tumble preferences store, schema version " + std::to_string(version);
            return Outcome::Unreadable;
        }

        Query rows(db.get(), "SELECT key, kind, int_value, text_value FROM prefs");
        if (rows.prepared() != SQLITE_OK) return fail(rows.prepared());
        while ((rc = rows.step()) == SQLITE_ROW) {
            sqlite3_stmt* row = rows.get();
            std::string key = columnText(row, 0);
            std::string kind = columnText(row, 1);
            sqlite3_int64 i = sqlite3_column_int64(row, 2);
            if (kind == "int" && sqlite3_column_type(row, 2) == SQLITE_INTEGER && i >= INT_MIN && i <= INT_MAX) {
                out->table.load(std::move(key), static_cast<int>(i));
            } else if (kind == "text" && sqlite3_column_type(row, 3) == SQLITE_TEXT) {
                out->table.load(std::move(key), columnText(row, 3));
            } else {
                *reason = "unreadable value for key '" + key + "'";
                return Outcome::Unreadable;
            }
        }
        if (rc != SQLITE_DONE) return fail(rc);
        rows.reset();
        if ((rc = run(db.get(), "COMMIT"))) return fail(rc);
        break;
    }
    // WAL with NORMAL: a commit is in the file (safe from a crash or kill) without a sync on
    // this thread; save() has the log flushed on another one for power cuts.
    if ((rc = run(db.get(), "PRAGMA journal_mode = WAL"))) return fail(rc);
    if ((rc = run(db.get(), "PRAGMA synchronous = NORMAL"))) return fail(rc);
    out->db = std::move(db);
    return Outcome::Ready;
}

std::unique_ptr<SqlitePreferences> SqlitePreferences::open(const std::string& path, Log& log, std::string* error,
                                                           BackgroundFileSync::SyncFn sync) {
    assert(error);
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (std::string why = checkDataDirWritable(folder.empty() ? "." : folder); !why.empty()) {
        *error = why;
        return nullptr;
    }
    // SQLite answers "busy" at once, without waiting, in a few cases such as two processes
    // switching a new file to WAL together; those are waited out here.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
    // Two rounds: the file as found, then a fresh one after moving a damaged file aside.
    for (int round = 0; round < 2; ++round) {
        Opened opened;
        std::string reason;
        Outcome outcome;
        while ((outcome = tryOpen(path, &opened, &reason)) == Outcome::Busy &&
               std::chrono::steady_clock::now() < deadline)
            sqlite3_sleep(5);
        if (outcome == Outcome::Ready)
            return std::unique_ptr<SqlitePreferences>(
                new SqlitePreferences(path, log, std::move(opened.db), std::move(opened.table), std::move(sync)));
        opened.db.reset();  // The file must be closed before it is renamed.
        if (outcome != Outcome::Unreadable || round == 1) {
            *error = "cannot open preferences '" + path + "': " + reason +
                     (outcome == Outcome::Busy ? "; close any other running copy of Tumble"
                                               : "; check that the file can be read and written") +
                     ", or set TUMBLE_DATA_DIR or pass --data-dir with another folder";
            return nullptr;
        }
        std::string moveError;
        std::string moved = moveAside(path, "corrupt", localTimeStamp(), &moveError);
        if (moved.empty()) {
            *error = "preferences '" + path + "' cannot be read (" + reason +
                     ") and could not be moved aside: " + moveError + "; move it away by hand";
            return nullptr;
        }
        log.error("preferences '" + path + "' cannot be read (" + reason + "); moved it to '" + moved +
                  "' and starting with empty preferences");
    }
    return nullptr;  // Not reached: the second round always returns.
}

int SqlitePreferences::getInt(std::string_view key, int defaultValue) const { return table_.getInt(key, defaultValue); }

std::string SqlitePreferences::getString(std::string_view key, std::string_view defaultValue) const {
    return table_.getString(key, defaultValue);
}

bool SqlitePreferences::hasKey(std::string_view key) const { return table_.hasKey(key); }

void SqlitePreferences::setInt(std::string_view key, int value) { table_.set(key, value); }

void SqlitePreferences::setString(std::string_view key, std::string_view value) { table_.set(key, std::string(value)); }

void SqlitePreferences::deleteKey(std::string_view key) { table_.erase(key); }

bool SqlitePreferences::save() {
    if (table_.changes().empty()) return true;
    std::string reason;
    if (!writeChanges(&reason)) {
        log_.error("cannot save preferences to '" + path_ + "': " + reason +
                   "; the changes stay in memory and the next save tries again");
        return false;
    }
    table_.clearChanges();
    diskSync_->request(path_ + "-wal");
    return true;
}

bool SqlitePreferences::writeChanges(std::string* reason) {
    sqlite3* db = db_.get();
    // IMMEDIATE takes the write lock up front, so the busy timeout covers the whole wait.
    if (run(db, "BEGIN IMMEDIATE") != SQLITE_OK) {
        *reason = sqlite3_errmsg(db);
        return false;
    }
    Query put(db, "INSERT OR REPLACE INTO prefs (key, kind, int_value, text_value) VALUES (?1, ?2, ?3, ?4)");
    Query remove(db, "DELETE FROM prefs WHERE key = ?1");
    int rc = put.prepared() != SQLITE_OK ? put.prepared() : remove.prepared();
    for (auto it = table_.changes().begin(); rc == SQLITE_OK && it != table_.changes().end(); ++it) {
        const std::string& key = *it;
        const PreferenceValue* value = table_.find(key);
        Query& query = value ? put : remove;
        query.bindText(1, key);
        if (value) {
            if (const int* i = std::get_if<int>(value)) {
                query.bindText(2, "int");
                sqlite3_bind_int64(query.get(), 3, *i);
            } else {
                query.bindText(2, "text");
                query.bindText(4, std::get<std::string>(*value));
            }
        }
        rc = query.step();
        rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
        query.reset();
    }
    if (rc == SQLITE_OK) rc = run(db, "COMMIT");
    if (rc != SQLITE_OK) {
        *reason = sqlite3_errmsg(db);
        run(db, "ROLLBACK");
        return false;
    }
    return true;
}

}  // namespace tumble
