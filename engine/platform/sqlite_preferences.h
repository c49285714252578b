#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/background_file_sync.h"
#include "engine/platform/log.h"
#include "engine/platform/preference_table.h"
#include "engine/platform/preferences.h"

struct sqlite3;

namespace tumble {

/// Preferences kept in one SQLite file, normally `prefs.sqlite` in the data folder.
///
/// The whole store is read at open. save() writes only the keys this object changed, in one
/// transaction that is in the file when save() returns, so a crash or kill of the game at any
/// moment loses nothing saved. The flush to the disk (what a power cut needs) follows on a
/// thread of its own a moment later, and at the latest when the store is destroyed: a save
/// never waits for the disk, which can take a third of a second on a busy one. (WAL with
/// synchronous=NORMAL: the file is consistent at every moment; SQLite's own checkpoint, once
/// the log has grown by about a thousand pages, still syncs on the saving thread.)
/// Several processes may share the file: a save waits for the others' (busy timeout), the
/// latest save of a key wins, and keys this process did not change keep whatever another
/// process saved. Reads do not pick up other processes' saves made after open. Changes not
/// saved when the object is destroyed are dropped.
class SqlitePreferences : public Preferences {
public:
    static constexpr std::string_view kFileName = "prefs.sqlite";

    /// Opens or creates the store at `path`. A file that is not a readable store of ours
    /// (not a database, damaged, another schema) is renamed to `<path>.corrupt-<time>[-n]`
    /// with its SQLite side files, never deleted, one error line naming both paths goes to
    /// `log`, and the store starts empty. Returns nullptr and sets `*error` (a message naming
    /// the file or folder and what to do; it is not logged) when the folder is not writable
    /// or the file cannot be used or moved aside. `log` must outlive the store.
    /// `sync` flushes the store's write-ahead log to the disk (empty: fdatasync), off the
    /// caller's thread.
    static std::unique_ptr<SqlitePreferences> open(const std::string& path, Log& log, std::string* error,
                                                   BackgroundFileSync::SyncFn sync = {});

    ~SqlitePreferences() override;

    int getInt(std::string_view key, int defaultValue) const override;
    std::string getString(std::string_view key, std::string_view defaultValue) const override;
    bool hasKey(std::string_view key) const override;
    void setInt(std::string_view key, int value) override;
    void setString(std::string_view key, std::string_view value) override;
    void deleteKey(std::string_view key) override;
    bool save() override;

    const std::string& path() const { return path_; }
    /// Waits until every save so far is flushed to the disk.
    void waitForDisk() { diskSync_->wait(); }

private:
    struct CloseDatabase {
        void operator()(sqlite3* db) const;
    };
    using Database = std::unique_ptr<sqlite3, CloseDatabase>;
    struct Opened;
    enum class Outcome { Ready, Unreadable, Busy, Failed };

    SqlitePreferences(std::string path, Log& log, Database db, PreferenceTable table,
                      BackgroundFileSync::SyncFn sync);
    static Outcome tryOpen(const std::string& path, Opened* out, std::string* reason);
    bool writeChanges(std::string* reason);

    std::string path_;
    Log& log_;
    Database db_;
    PreferenceTable table_;
    std::unique_ptr<BackgroundFileSync> diskSync_;  // after db_: its last flush runs before the close
};

}  // namespace tumble
