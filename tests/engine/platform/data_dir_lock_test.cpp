/*
 * Checks that a lock on a data folder keeps a second process out, is freed when its holder lets go
 * or dies, and that a failed attempt explains itself. The competing holder is a real forked child,
 * so the lock is tried across processes and not merely twice within one. Parent and child talk
 * over a pipe, which also orders them: the parent goes on only after the child has made its
 * attempt.
 */
#include "engine/platform/data_dir_lock.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "tests/support/platform_test_support.h"

namespace tumble {
namespace {

using test::TempDir;

// Runs acquire in a forked child and returns its error text ("" when it got the lock).
std::string tryLockInAnotherProcess(const std::string& dir) {
    int pipeFds[2];
    EXPECT_EQ(::pipe(pipeFds), 0);
    pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        std::string error;
        auto lock = DataDirLock::acquire(dir, &error);
        // Success wipes the text and a refusal always carries some, so the caller can tell the two
        // apart from the string alone.
        if (lock) error.clear();
        else if (error.empty()) error = "refused with no message";
        ssize_t ignored = ::write(pipeFds[1], error.data(), error.size());
        (void)ignored;
        ::_exit(0);  // no test machinery of the parent runs twice
    }
    ::close(pipeFds[1]);
    std::string out;
    char buf[512];
    // Reading ends at end of file, which needs every write end closed: the parent's copy just
    // above and the child's on its exit.
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    return out;
}

TEST(DataDirLock, ASecondProcessIsRefusedWithTheFolderNamedUntilTheFirstLetsGo) {
    TempDir dir;
    std::string error;
    auto lock = DataDirLock::acquire(dir.path(), &error);
    ASSERT_TRUE(lock) << error;

    std::string refused = tryLockInAnotherProcess(dir.path());
    EXPECT_NE(refused.find("'" + dir.path() + "'"), std::string::npos) << refused;
    EXPECT_NE(refused.find("another copy"), std::string::npos) << refused;
    EXPECT_NE(refused.find("--data-dir"), std::string::npos) << refused;

    lock.reset();
    EXPECT_EQ(tryLockInAnotherProcess(dir.path()), "");
}

TEST(DataDirLock, ALockLeftByAKilledProcessIsTakenOver) {
    TempDir dir;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        std::string error;
        auto lock = DataDirLock::acquire(dir.path(), &error);
        char ok = lock ? 'y' : 'n';
        ssize_t ignored = ::write(ready[1], &ok, 1);
        (void)ignored;
        // Holds the lock until the signal arrives. Its destructor never runs here, so only the
        // death of the process can free it.
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(ok, 'y');

    std::string error;
    EXPECT_FALSE(DataDirLock::acquire(dir.path(), &error)) << "the child's lock did not hold";
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    // kill() returns once the signal is sent, so the wait is what ensures the child is gone before
    // the lock is tried again.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    auto lock = DataDirLock::acquire(dir.path(), &error);
    EXPECT_TRUE(lock) << error;
}

TEST(DataDirLock, AMissingFolderGivesAMessageNamingTheLockFile) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(DataDirLock::acquire(dir / "gone", &error));
    EXPECT_NE(error.find(dir / "gone/tumble.lock"), std::string::npos) << error;
}

}  // namespace
}  // namespace tumble
