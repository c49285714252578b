#include "engine/ui/ui_screen.h"

#include <cerrno>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/world.h"

namespace tumble::ui {

void UiScreen::setSize(int width, int height) {
    // A minimised window reports zero; keep a usable size so layouts never divide by it.
    size_ = vec2(std::max(width, 1), std::max(height, 1));
}

UiRect UiScreen::safeArea() const {
    UiRect whole{0, 0, size_.x, size_.y};
    // Cut at each read, not when set, so a later setSize is taken into account.
    return safeArea_ ? safeArea_->intersect(whole) : whole;
}

UiScreen& screen(World& world) {
    if (UiScreen* s = world.service<UiScreen>()) return *s;
    return world.addService(std::make_unique<UiScreen>());
}

const UiScreen* findScreen(const World& world) { return world.service<UiScreen>(); }

namespace {

std::from_chars_result readFloat(const char* p, const char* end, float& out) {
#ifdef __EMSCRIPTEN__
    // The browser build's C++ library has no floating-point from_chars; strtof reads the
    // same numbers once what from_chars refuses up front (spaces, a '+') is refused too.
    std::string text(p, end);
    if (text.empty() || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0])))
        return {p, std::errc::invalid_argument};
    char* stop = nullptr;
    errno = 0;
    float v = std::strtof(text.c_str(), &stop);
    const char* next = p + (stop - text.c_str());
    if (next == p) return {p, std::errc::invalid_argument};
    if (errno == ERANGE) return {next, std::errc::result_out_of_range};
    out = v;
    return {next, std::errc()};
#else
    return std::from_chars(p, end, out);
#endif
}

}  // namespace

std::optional<UiRect> parseSafeArea(std::string_view text) {
    float v[4];
    const char* p = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 4; ++i) {
        auto [next, ec] = readFloat(p, end, v[i]);
        // from_chars also reads "nan" and "inf", which are no place on a screen.
        if (ec != std::errc() || next == p || !std::isfinite(v[i])) return std::nullopt;
        p = next;
        if (i < 3) {
            if (p == end || *p != ',') return std::nullopt;
            ++p;
        }
    }
    if (p != end || v[2] <= 0 || v[3] <= 0) return std::nullopt;
    return UiRect{v[0], v[1], v[2], v[3]};
}

}  // namespace tumble::ui
