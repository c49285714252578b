#pragma once
#include <string>
#include <string_view>

namespace tumble {

/// The stage file's text with its top-level "solution" value replaced by `solution` (a JSON
/// array's text), or the key added at the end of the stage object when it has none. The
/// rest of the text keeps its layout. Empty, with `*error` set, when the text is not a JSON
/// object.
std::string withSolution(std::string_view text, std::string_view solution, std::string* error);

/// Replaces the solution in the stage file at `path` after checking that the result still
/// loads as that stage; the file is replaced whole (written aside, then renamed) or not at
/// all. Returns an empty string or what went wrong, naming the file.
std::string writeSolution(const std::string& path, std::string_view solution);

}  // namespace tumble
