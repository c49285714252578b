#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "engine/platform/sqlite_preferences.h"
#include "tests/engine/platform/prefs_test_support.h"

namespace tumble {
namespace {

using test::PrefsFolder;

// Both ends of a pipe, closed at the end of the scope.
struct Pipe {
    int fd[2] = {-1, -1};
    Pipe() { EXPECT_EQ(::pipe(fd), 0); }
    ~Pipe() {
        closeRead();
        closeWrite();
    }
    void closeRead() { closeEnd(0); }
    void closeWrite() { closeEnd(1); }
    void closeEnd(int i) {
        if (fd[i] >= 0) ::close(fd[i]);
        fd[i] = -1;
    }
};

// Children leave through _exit so that no test machinery of the parent runs twice.
[[noreturn]] void childExit(int code) { ::_exit(code); }

TEST(PrefsProcess, SavedValueSurvivesAKillAtAnyMoment) {
    PrefsFolder folder;
    Pipe acks;
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        acks.closeRead();
        StderrLog log;
        std::string error;
        auto prefs = SqlitePreferences::open(folder.path(), log, &error);
        if (!prefs) childExit(2);
        prefs->setString("player", "ユキ");
        // Save over and over; after each save returns, tell the parent which value is on disk.
        for (unsigned char i = 1;; i = static_cast<unsigned char>(i % 250 + 1)) {
            prefs->setInt("counter", i);
            if (!prefs->save()) childExit(3);
            if (::write(acks.fd[1], &i, 1) != 1) childExit(4);
        }
    }
    acks.closeWrite();
    // Let the child run well into its loop, then kill it wherever it is: the value acked
    // last (or the one after, if a save was under way) must be there.
    unsigned char acked = 0;
    for (int n = 0; n < 40; ++n) ASSERT_EQ(::read(acks.fd[0], &acked, 1), 1) << "child failed before saving";
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    unsigned char last = acked;
    while (::read(acks.fd[0], &acked, 1) == 1) last = acked;  // acks still in the pipe

    auto prefs = folder.open();
    ASSERT_TRUE(prefs);
    int counter = prefs->getInt("counter", 0);
    EXPECT_TRUE(counter == last || counter == last % 250 + 1) << counter << " after ack " << int(last);
    EXPECT_EQ(prefs->getString("player", ""), "ユキ");
    EXPECT_TRUE(folder.log.lines().empty()) << "the store must not look damaged: " << folder.log.lines()[0].text;
    EXPECT_EQ(test::integrityCheck(folder.path()), "ok");
}

TEST(PrefsProcess, TwoProcessesSavingAtOnceKeepEveryKey) {
    PrefsFolder folder;
    constexpr int kKeysEach = 60;
    Pipe go;
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = ::fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) {
            go.closeWrite();
            char start;
            if (::read(go.fd[0], &start, 1) != 1) childExit(2);
            // Both open the fresh file at once, so creating it races too.
            StderrLog log;
            std::string error;
            auto prefs = SqlitePreferences::open(folder.path(), log, &error);
            if (!prefs) {
                log.error(error);
                childExit(3);
            }
            for (int k = 0; k < kKeysEach; ++k) {
                prefs->setInt(std::string(1, char('a' + c)) + std::to_string(k), k);
                if (!prefs->save()) childExit(4);
            }
            childExit(0);
        }
    }
    go.closeRead();
    ASSERT_EQ(::write(go.fd[1], "gg", 2), 2);
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    }

    EXPECT_EQ(test::integrityCheck(folder.path()), "ok");
    auto prefs = folder.open();
    ASSERT_TRUE(prefs);
    for (int k = 0; k < kKeysEach; ++k) {
        EXPECT_EQ(prefs->getInt("a" + std::to_string(k), -1), k);
        EXPECT_EQ(prefs->getInt("b" + std::to_string(k), -1), k);
    }
    EXPECT_TRUE(folder.log.lines().empty());
}

}  // namespace
}  // namespace tumble
