/*
 * Checks that FileLog writes each message both to a console stream and to tumble.log in the data
 * folder. A temporary file takes the place of the console, so both outputs can be read back and
 * compared as whole texts. When the file cannot be opened or written, the log has to report that
 * once on the console and carry on there without the file.
 */
#include "engine/platform/file_log.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/platform_test_support.h"

namespace tumble {
namespace {

using test::TempDir;

// Stands in for stderr so the test can read what the console got.
struct Console {
    // fclose as the deleter also removes the file, since tmpfile deletes it on closing.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file{std::tmpfile(), &std::fclose};
    // Returns everything written so far, not just what is new. The flush and rewind are needed
    // because writing and reading share one stream position. Reading to the end leaves that
    // position where the next write belongs.
    std::string text() {
        std::fflush(file.get());
        std::rewind(file.get());
        std::string out;
        char buffer[4096];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, file.get())) out.append(buffer, n);
        return out;
    }
};

size_t occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    // Moves on by one character after a match, so overlapping matches count too: "aa" occurs twice
    // in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(PlatformFileLog, EachLineReachesConsoleAndFileAtOnceAndIntact) {
    TempDir tmp;
    Console console;
    {
        // The inner scope closes this log before the next one opens the same file. "started" must
        // still be there afterwards, which shows that opening appends and does not truncate.
        FileLog first(tmp.path(), console.file.get());
        first.info("started");
    }
    FileLog log(tmp.path(), console.file.get());
    ASSERT_TRUE(log.fileOpen());
    EXPECT_EQ(log.path(), tmp / "tumble.log");
    log.error("時間切れ！30秒");
    // The letter and its combining accent are two code points and must stay so. Merging them into
    // one would change the bytes compared below.
    log.info("emoji 🎯 and combining e\u0301");
    // Read while the log is still open: nothing may wait in a buffer.
    const std::string expected = "started\nerror: 時間切れ！30秒\nemoji 🎯 and combining e\u0301\n";
    EXPECT_EQ(test::readFile(log.path()), expected);
    EXPECT_EQ(console.text(), expected);
}

TEST(PlatformFileLog, FileTroubleIsReportedOnceAndTheConsoleGoesOn) {
    TempDir tmp;
    const std::string notAFolder = tmp / "plain-file";
    test::writeFile(notAFolder, "");
    const std::string fullDisk = tmp / "full";
    ASSERT_EQ(::mkdir(fullDisk.c_str(), 0700), 0);
    // Opening this link works and only writing fails, so it reaches the write error and not the
    // open error of the first case.
    ASSERT_EQ(::symlink("/dev/full", (fullDisk + "/tumble.log").c_str()), 0);  // every write: ENOSPC
    struct Case {
        std::string dataDir;
        std::string report;
    };
    const Case cases[] = {
        {notAFolder, "error: cannot open log file '" + notAFolder + "/tumble.log': Not a directory"},
        {fullDisk, "error: cannot write to log file '" + fullDisk + "/tumble.log': No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataDir);
        Console console;
        FileLog log(c.dataDir, console.file.get());
        log.info("one");
        log.error("two");
        log.info("three");
        // Holds for both cases: a file that opened but then failed a write is given up as well.
        EXPECT_FALSE(log.fileOpen());
        std::string text = console.text();
        EXPECT_EQ(occurrences(text, c.report), 1u) << text;
        // Counts the bare word too, so a second report in other words would also be noticed.
        EXPECT_EQ(occurrences(text, "cannot"), 1u) << text;
        EXPECT_NE(text.find("one\n"), std::string::npos) << text;
        // The last two messages must follow each other directly, with no new report between them.
        EXPECT_NE(text.find("\nerror: two\nthree\n"), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace tumble
