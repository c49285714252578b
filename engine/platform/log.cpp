/*
 * Provides two log sinks: one formats lines for stderr, the other stores them unformatted so that
 * tests can search them by substring.
 */
#include "engine/platform/log.h"

#include <cstdio>

namespace tumble {

void StderrLog::write(LogLevel level, std::string_view line) {
    std::string out = level == LogLevel::Error ? "error: " : "";
    out.append(line);
    out.push_back('\n');
    std::fwrite(out.data(), 1, out.size(), stderr);
}

void RecordingLog::write(LogLevel level, std::string_view line) {
    // Copies the text, since the view may not outlive the call.
    lines_.push_back({level, std::string(line)});
}

bool RecordingLog::contains(std::string_view text, LogLevel level) const {
    for (const auto& l : lines_)
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}

// Unlike contains, this counts matches at both levels.
int RecordingLog::count(std::string_view text) const {
    int n = 0;
    for (const auto& l : lines_)
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace tumble
