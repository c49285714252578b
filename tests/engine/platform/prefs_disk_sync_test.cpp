// A save is called from the frame (coins paid as the clear panel opens): it must not wait for
// the disk, yet its transaction must be in the file and reach the disk soon after.
#include <sqlite3.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/background_file_sync.h"
#include "engine/platform/sqlite_preferences.h"
#include "tests/engine/platform/prefs_test_support.h"

namespace tumble {
namespace {

// The default VFS with every file's xSync counted when it runs on the test's own thread.
class SyncCountingVfs {
public:
    SyncCountingVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "tumble-sync-counting";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~SyncCountingVfs() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    int syncsOnThisThread() const { return syncs_; }

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
        SyncCountingVfs* owner;
    };
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* self = static_cast<SyncCountingVfs*>(vfs->pAppData);
        auto* f = reinterpret_cast<File*>(file);
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        f->owner = self;
        f->base.pMethods = nullptr;
        const int rc = self->real_->xOpen(self->real_, name, f->real, flags, outFlags);
        if (f->real->pMethods) {
            self->methods_ = *f->real->pMethods;  // the same for every file of the default VFS
            self->methods_.xClose = [](sqlite3_file* fl) { return real(fl)->pMethods->xClose(real(fl)); };
            self->methods_.xRead = [](sqlite3_file* fl, void* b, int n, sqlite3_int64 o) {
                return real(fl)->pMethods->xRead(real(fl), b, n, o);
            };
            self->methods_.xWrite = [](sqlite3_file* fl, const void* b, int n, sqlite3_int64 o) {
                return real(fl)->pMethods->xWrite(real(fl), b, n, o);
            };
            self->methods_.xTruncate = [](sqlite3_file* fl, sqlite3_int64 n) {
                return real(fl)->pMethods->xTruncate(real(fl), n);
            };
            self->methods_.xSync = [](sqlite3_file* fl, int how) {
                auto* me = reinterpret_cast<File*>(fl);
                if (std::this_thread::get_id() == me->owner->thread_) ++me->owner->syncs_;
                return real(fl)->pMethods->xSync(real(fl), how);
            };
            self->methods_.xFileSize = [](sqlite3_file* fl, sqlite3_int64* n) {
                return real(fl)->pMethods->xFileSize(real(fl), n);
            };
            self->methods_.xLock = [](sqlite3_file* fl, int l) { return real(fl)->pMethods->xLock(real(fl), l); };
            self->methods_.xUnlock = [](sqlite3_file* fl, int l) { return real(fl)->pMethods->xUnlock(real(fl), l); };
            self->methods_.xCheckReservedLock = [](sqlite3_file* fl, int* out) {
                return real(fl)->pMethods->xCheckReservedLock(real(fl), out);
            };
            self->methods_.xFileControl = [](sqlite3_file* fl, int op, void* arg) {
                return real(fl)->pMethods->xFileControl(real(fl), op, arg);
            };
            self->methods_.xSectorSize = [](sqlite3_file* fl) { return real(fl)->pMethods->xSectorSize(real(fl)); };
            self->methods_.xDeviceCharacteristics = [](sqlite3_file* fl) {
                return real(fl)->pMethods->xDeviceCharacteristics(real(fl));
            };
            self->methods_.xShmMap = [](sqlite3_file* fl, int region, int size, int extend, void volatile** out) {
                return real(fl)->pMethods->xShmMap(real(fl), region, size, extend, out);
            };
            self->methods_.xShmLock = [](sqlite3_file* fl, int offset, int n, int flags) {
                return real(fl)->pMethods->xShmLock(real(fl), offset, n, flags);
            };
            self->methods_.xShmBarrier = [](sqlite3_file* fl) { real(fl)->pMethods->xShmBarrier(real(fl)); };
            self->methods_.xShmUnmap = [](sqlite3_file* fl, int del) {
                return real(fl)->pMethods->xShmUnmap(real(fl), del);
            };
            self->methods_.xFetch = [](sqlite3_file* fl, sqlite3_int64 o, int n, void** out) {
                return real(fl)->pMethods->xFetch(real(fl), o, n, out);
            };
            self->methods_.xUnfetch = [](sqlite3_file* fl, sqlite3_int64 o, void* p) {
                return real(fl)->pMethods->xUnfetch(real(fl), o, p);
            };
            f->base.pMethods = &self->methods_;
        }
        return rc;
    }

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    sqlite3_io_methods methods_{};
    std::thread::id thread_ = std::this_thread::get_id();
    std::atomic<int> syncs_{0};
};

// A disk flush that hangs until the test lets it go, as a busy disk does.
class StalledDisk {
public:
    BackgroundFileSync::SyncFn fn() {
        return [this](const std::string& path) {
            std::unique_lock lock(mutex_);
            asked_.push_back(path);
            changed_.notify_all();
            changed_.wait(lock, [this] { return released_; });
            return true;
        };
    }
    void release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    std::vector<std::string> asked() {
        std::lock_guard lock(mutex_);
        return asked_;
    }
    void waitForAsk() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !asked_.empty(); });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> asked_;
    bool released_ = false;
};

TEST(PrefsDiskSync, SaveLeavesTheDiskFlushToAnotherThread) {
    SyncCountingVfs vfs;
    test::PrefsFolder folder;
    auto prefs = folder.open();
    ASSERT_TRUE(prefs);
    // The first write into a new log syncs the log's header once (a store opened at start
    // saves before play begins); what matters is that no later save waits.
    prefs->setInt("COIN_NUM", 0);
    ASSERT_TRUE(prefs->save());
    const int before = vfs.syncsOnThisThread();
    for (int coins = 100; coins <= 500; coins += 100) {
        prefs->setInt("COIN_NUM", coins);
        ASSERT_TRUE(prefs->save());
    }
    EXPECT_EQ(vfs.syncsOnThisThread() - before, 0) << "a save waited for the disk on the caller's thread";
    prefs->waitForDisk();
    // Safe from a crash at once: another connection reads it from the file.
    EXPECT_EQ(folder.open()->getInt("COIN_NUM", 0), 500);
    EXPECT_EQ(test::integrityCheck(folder.path()), "ok");
}

TEST(PrefsDiskSync, AStalledDiskHoldsUpNeitherSaveNorReadsAndIsFlushedBeforeTheStoreCloses) {
    test::PrefsFolder folder;
    StalledDisk disk;
    std::string error;
    auto prefs = SqlitePreferences::open(folder.path(), folder.log, &error, disk.fn());
    ASSERT_TRUE(prefs) << error;
    prefs->setInt("COIN_NUM", 120);
    ASSERT_TRUE(prefs->save());  // returns although the flush hangs
    disk.waitForAsk();
    prefs->setInt("COIN_NUM", 220);
    ASSERT_TRUE(prefs->save());
    prefs->setInt("COIN_NUM", 320);
    ASSERT_TRUE(prefs->save());  // waits together with the one before: one more flush
    EXPECT_EQ(prefs->getInt("COIN_NUM", 0), 320);
    EXPECT_EQ(folder.open()->getInt("COIN_NUM", 0), 320);

    std::thread closer([&] { prefs.reset(); });  // must wait for the flushes still asked
    disk.release();
    closer.join();
    const std::vector<std::string> asked = disk.asked();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], folder.path() + "-wal");
    EXPECT_EQ(asked[1], folder.path() + "-wal");
}

}  // namespace
}  // namespace tumble
