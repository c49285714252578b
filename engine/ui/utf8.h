#pragma once
#include <string>
#include <string_view>

namespace tumble::ui {

/// The code points of UTF-8 text. Malformed input (a stray continuation byte, a truncated
/// or overlong sequence, a surrogate, a value past U+10FFFF) becomes U+FFFD, one per bad
/// byte, and decoding goes on after it: text from any source is safe to show.
std::u32string decodeUtf8(std::string_view text);

}  // namespace tumble::ui
