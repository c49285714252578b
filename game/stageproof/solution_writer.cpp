/*
 * Replaces the solution of a stage file by editing its text, so the other keys and values stay as
 * they were typed. withSolution walks the keys of the outer object using the skip helpers, which
 * find where a value ends but do not check its grammar. writeSolution therefore parses the edited
 * text before it writes anything, and the target changes only by the rename of a finished copy.
 */
#include "game/stageproof/solution_writer.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/stagefile/stage_parse.h"

namespace tumble {

namespace {

/// Index just past the string that starts at `i` (a quote).
size_t skipString(std::string_view t, size_t i) {
    for (++i; i < t.size(); ++i) {
        // A backslash takes the next character with it, so an escaped quote does not end the
        // string.
        if (t[i] == '\\') ++i;
        else if (t[i] == '"') return i + 1;
    }
    return t.size();
}

/// Index just past the JSON value that starts at `i`.
size_t skipValue(std::string_view t, size_t i) {
    if (i >= t.size()) return i;
    if (t[i] == '"') return skipString(t, i);
    if (t[i] != '[' && t[i] != '{') {
        while (i < t.size() && t[i] != ',' && t[i] != '}' && t[i] != ']' && !std::isspace(static_cast<unsigned char>(t[i]))) ++i;
        return i;
    }
    int depth = 0;
    for (; i < t.size(); ++i) {
        if (t[i] == '"') {
            // Strings are jumped whole so that brackets inside them do not count; the -1 makes up
            // for the loop's ++i.
            i = skipString(t, i) - 1;
        } else if (t[i] == '[' || t[i] == '{') {
            ++depth;
        } else if (t[i] == ']' || t[i] == '}') {
            if (--depth == 0) return i + 1;
        }
    }
    return t.size();
}

size_t skipSpace(std::string_view t, size_t i) {
    while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
    return i;
}

}  // namespace

std::string withSolution(std::string_view text, std::string_view solution, std::string* error) {
    size_t i = skipSpace(text, 0);
    if (i >= text.size() || text[i] != '{') {
        *error = "the text is not a JSON object";
        return {};
    }
    ++i;
    size_t close = std::string_view::npos;
    bool any = false;
    // Walk the stage object's keys; values are skipped whole.
    for (;;) {
        i = skipSpace(text, i);
        if (i >= text.size()) break;
        if (text[i] == '}') {
            close = i;
            break;
        }
        if (text[i] == ',') {
            ++i;
            continue;
        }
        if (text[i] != '"') break;
        size_t keyEnd = skipString(text, i);
        // keyEnd lies past the closing quote, so both quotes come off the length: "name" starting
        // at 4 has keyEnd 10 and length 4.
        std::string_view key = text.substr(i + 1, keyEnd - i - 2);
        i = skipSpace(text, keyEnd);
        if (i >= text.size() || text[i] != ':') break;
        size_t valueStart = skipSpace(text, i + 1);
        size_t valueEnd = skipValue(text, valueStart);
        // Only a key of the outer object can match, since nested ones are passed over inside their
        // values.
        if (key == "solution") {
            std::string out(text.substr(0, valueStart));
            out += solution;
            out += text.substr(valueEnd);
            return out;
        }
        any = true;
        i = valueEnd;
    }
    if (close == std::string_view::npos) {
        *error = "the stage object does not close";
        return {};
    }
    // No solution yet: a last key, after what the object holds.
    size_t end = close;
    while (end > 0 && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    std::string out(text.substr(0, end));
    // The comma is needed only after an earlier key; an empty object gets none.
    out += any ? ",\n  \"solution\": " : "\n  \"solution\": ";
    out += solution;
    out += "\n";
    out += text.substr(close);
    return out;
}

std::string writeSolution(const std::string& path, std::string_view solution) {
    namespace fs = std::filesystem;
    // Binary mode here and on writing keeps the file's line endings unchanged.
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot read " + path;
    std::stringstream buf;
    buf << in.rdbuf();
    std::string error;
    std::string text = withSolution(buf.str(), solution, &error);
    // A successful result holds at least the braces, so empty text can only mean an error.
    if (text.empty()) return path + ": " + error;
    StageFileResult check = parseStageFile(fs::path(path).stem().string(), text);
    if (!check.ok()) return path + ": the new solution would not load: " + check.error;
    const std::string aside = path + ".new";
    {
        // The enclosing block closes the stream before the rename, which can fail on Windows while
        // the file is open.
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) return "cannot write " + aside + " (is the folder writable?)";
    }
    std::error_code ec;
    fs::rename(aside, path, ec);
    if (ec) {
        // The message is taken first because the remove below overwrites ec.
        const std::string why = ec.message();
        fs::remove(aside, ec);
        return "cannot replace " + path + ": " + why;
    }
    return {};
}

}  // namespace tumble
