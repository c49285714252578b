/*
 * Decodes UTF-8 in one forward pass: the lead byte fixes the sequence length and the first bits,
 * each continuation byte adds six more, and a final range check decides between the code point and
 * the replacement character.
 */
#include "engine/ui/utf8.h"

namespace tumble::ui {

std::u32string decodeUtf8(std::string_view s) {
    constexpr char32_t kBad = 0xFFFD;
    std::u32string out;
    // Every code point takes at least one byte, so this is an upper bound.
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        int len;
        char32_t cp;
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            len = 2;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4;
            cp = b & 0x07;
        } else {
            out.push_back(kBad);
            ++i;
            continue;
        }
        // Tested first, so that the loop below cannot read past the end of the text.
        bool ok = i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (c & 0x3F);
        }
        // Smallest code point allowed for each length, indexed by len: C0 80 decodes to 0, below
        // 0x80, and is refused as overlong.
        static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        // Only the lead byte is dropped, so E2 82 41 yields two replacement characters and then
        // 'A'.
        if (!ok) {
            out.push_back(kBad);
            ++i;  // resynchronise on the next byte
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

}  // namespace tumble::ui
