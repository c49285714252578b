#include "engine/platform/file_log.h"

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
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file{std::tmpfile(), &std::fclose};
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
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(PlatformFileLog, EachLineReachesConsoleAndFileAtOnceAndIntact) {
    TempDir tmp;
    Console console;
    {
        FileLog first(tmp.path(), console.file.get());
        first.info("started");
    }
    FileLog log(tmp.path(), console.file.get());
    ASSERT_TRUE(log.fileOpen());
    EXPECT_EQ(log.path(), tmp / "tumble.log");
    log.error("時間切れ！30秒");
    log.info("emoji 🎯 and combining e\u0301");
    // Read while the log is still open: nothing may wait in a buffer.
    const std::string expected = "started\nerror: 時間切れ！30秒\nemoji 🎯 and combining e\u0301\n";
    EXPECT_EQ(test::readFile(log.path()), expected);
    EXPECT_EQ(console.text(), expected);
}

TEST(PlatformFileLog, UnopenableFileIsReportedOnceAndConsoleGoesOn) {
    TempDir tmp;
    std::string notAFolder = tmp / "plain-file";
    test::writeFile(notAFolder, "");
    Console console;
    FileLog log(notAFolder, console.file.get());
    EXPECT_FALSE(log.fileOpen());
    log.info("one");
    log.error("two");
    std::string text = console.text();
    EXPECT_EQ(occurrences(text, "cannot open log file '" + notAFolder + "/tumble.log'"), 1u) << text;
    EXPECT_EQ(occurrences(text, "cannot"), 1u) << text;
    EXPECT_NE(text.find("\none\nerror: two\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace tumble
