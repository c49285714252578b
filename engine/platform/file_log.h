#pragma once
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/platform/log.h"

namespace tumble {

/// Writes every line to the console and appends it to `tumble.log` in the data folder.
/// Both get the same bytes (errors prefixed with "error: ", as StderrLog does), UTF-8 passed
/// through untouched, and each line reaches the file as one write so that it is there even
/// if the process is killed right after. When the file cannot be opened the log goes on to
/// the console alone, after one error line naming the file.
class FileLog : public Log {
public:
    static constexpr std::string_view kFileName = "tumble.log";

    /// Opens (creating or appending to) `<dataDir>/tumble.log`. `console` must outlive the log.
    explicit FileLog(const std::string& dataDir, std::FILE* console = stderr);
    ~FileLog() override;
    FileLog(const FileLog&) = delete;
    FileLog& operator=(const FileLog&) = delete;

    void write(LogLevel level, std::string_view line) override;

    /// The log file's path, whether or not it could be opened.
    const std::string& path() const { return path_; }
    bool fileOpen() const { return fd_ >= 0; }

private:
    std::string path_;
    std::FILE* console_;
    int fd_ = -1;
};

}  // namespace tumble
