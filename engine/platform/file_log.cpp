#include "engine/platform/file_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <system_error>

namespace tumble {
namespace {

void writeConsole(std::FILE* console, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), console);
    std::fflush(console);
}

std::string formatLine(LogLevel level, std::string_view line) {
    std::string out = level == LogLevel::Error ? "error: " : "";
    out.append(line);
    out.push_back('\n');
    return out;
}

}  // namespace

FileLog::FileLog(const std::string& dataDir, std::FILE* console)
    : path_(dataDir + (dataDir.empty() || dataDir.back() == '/' ? "" : "/") + std::string(kFileName)),
      console_(console) {
    assert(console_);
    // O_APPEND keeps lines whole when two game processes share one log.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        std::string why = std::generic_category().message(errno);
        writeConsole(console_, formatLine(LogLevel::Error, "cannot open log file '" + path_ + "': " + why +
                                                               "; logging to the console only"));
    }
}

FileLog::~FileLog() {
    if (fd_ >= 0) ::close(fd_);
}

void FileLog::write(LogLevel level, std::string_view line) {
    std::string out = formatLine(level, line);
    writeConsole(console_, out);
    if (fd_ < 0) return;
    // No buffer of our own: the line is in the kernel when write returns.
    const char* p = out.data();
    size_t left = out.size();
    while (left > 0) {
        ssize_t n = ::write(fd_, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Disk full or similar: say so once and carry on with the console alone.
            std::string why = std::generic_category().message(n < 0 ? errno : EIO);
            writeConsole(console_, formatLine(LogLevel::Error, "cannot write to log file '" + path_ + "': " +
                                                                   why + "; logging to the console only"));
            ::close(fd_);
            fd_ = -1;
            return;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
}

}  // namespace tumble
