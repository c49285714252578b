#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tumble {

enum class LogLevel { Info, Error };

/// Diagnostic log lines. Lines are UTF-8 and written whole; no behaviour may depend on them.
class Log {
public:
    virtual ~Log() = default;
    void info(std::string_view line) { write(LogLevel::Info, line); }
    void error(std::string_view line) { write(LogLevel::Error, line); }
    virtual void write(LogLevel level, std::string_view line) = 0;
};

/// Writes every line to stderr, errors prefixed with "error: ".
class StderrLog : public Log {
public:
    void write(LogLevel level, std::string_view line) override;
};

/// Keeps every line in memory, for tests that assert what was logged and in what order.
class RecordingLog : public Log {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    void write(LogLevel level, std::string_view line) override;
    const std::vector<Line>& lines() const { return lines_; }
    /// True when some line of the given level contains `text`.
    bool contains(std::string_view text, LogLevel level = LogLevel::Info) const;
    int count(std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
};

}  // namespace tumble
