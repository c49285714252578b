/*
 * Answers ad requests inside the process. Each fetch() decides its outcome at once on the calling
 * thread from two random rolls, then hands the finished result to the worker, which delivers it
 * after the latency. Because the worker only carries results, the random generator, settings and
 * counters stay on the main thread and need no lock.
 */
#include "engine/ads/embedded_ad_network.h"

#include <charconv>
#include <chrono>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace tumble::ads {

namespace {

// Accepts text only when all of it is one finite number: "0.8" passes, while "0.8x" and "inf"
// fail. `out` may be written even on failure, so use it only after true.
bool parseNumber(std::string_view text, double& out) {
    if (text.empty()) return false;
#ifdef __EMSCRIPTEN__
    // The browser build's C++ library has no floating-point from_chars; strtod reads the same
    // numbers once what from_chars refuses up front (spaces, a '+') is refused too.
    if (text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0]))) return false;
    const std::string copy(text);
    char* stop = nullptr;
    errno = 0;
    const double v = std::strtod(copy.c_str(), &stop);
    if (errno == ERANGE || stop != copy.c_str() + copy.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
#else
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
#endif
}

struct House {
    const char* headline;
    const char* body;
    const char* action;
    unsigned background, accent;
};

constexpr House kHouse[] = {
    {"New skins every week", "Dress your tumbler in the latest looks.", "See skins", 0xfff4d6, 0xff8a3d},
    {"Tumble Puzzle Pack", "Sixty fresh stages of platforms and pratfalls.", "Play now", 0xdff3ff, 0x3d7bff},
    {"Meet the sea friends", "Unlock the shark, the crocodile and more.", "Unlock", 0xe3ffe8, 0x2fa84f},
    {"Daily coin shower", "Come back tomorrow for a pile of coins.", "Got it", 0xf6e6ff, 0x9b4dff},
};

}  // namespace

std::string parseEmbeddedAdSettings(std::string_view text, EmbeddedAdSettings& out) {
    // Pairs are applied to a copy, so an error in a later one leaves `out` untouched.
    EmbeddedAdSettings s = out;
    const std::string form = "expected key=value pairs joined by commas, e.g. fill=0.8,latency=0.5,error=0.1";
    while (!text.empty()) {
        size_t comma = text.find(',');
        std::string_view pair = text.substr(0, comma);
        // A trailing comma leaves no text and ends the loop, so "fill=1," is accepted;
        // "fill=1,,seed=2" yields an empty pair, which is refused.
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        size_t eq = pair.find('=');
        std::string_view key = pair.substr(0, eq);
        std::string_view value = eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1);
        double v = 0;
        if (eq == std::string_view::npos || !parseNumber(value, v))
            return "bad ad setting '" + std::string(pair) + "': " + form;
        if (key == "fill" || key == "error") {
            if (v < 0 || v > 1) return "bad ad setting '" + std::string(pair) + "': " + std::string(key) + " is a share from 0 to 1";
            (key == "fill" ? s.fill : s.error) = v;
        } else if (key == "latency") {
            if (v < 0 || v > 60) return "bad ad setting '" + std::string(pair) + "': latency is seconds from 0 to 60";
            s.latency = v;
        } else if (key == "seed") {
            if (v < 0 || v != std::floor(v)) return "bad ad setting '" + std::string(pair) + "': seed is a whole number";
            s.seed = static_cast<std::uint64_t>(v);
        } else {
            return "unknown ad setting '" + std::string(key) + "': the keys are fill, latency, error and seed";
        }
    }
    out = s;
    return {};
}

Creative houseCreative(AdFormat format, int index) {
    const int n = static_cast<int>(std::size(kHouse));
    // A C++ remainder takes the sign of the index, so n is added back: with four entries, -1 gives
    // 3 and 5 gives 1.
    const House& h = kHouse[((index % n) + n) % n];
    Creative c;
    c.id = std::string("house-") + formatName(format) + "-" + std::to_string(((index % n) + n) % n);
    c.headline = h.headline;
    c.body = h.body;
    c.callToAction = h.action;
    c.background = Color::hex(h.background);
    c.accent = Color::hex(h.accent);
    return c;
}

// The seed is used only here; setSettings() does not restart the random sequence.
EmbeddedAdNetwork::EmbeddedAdNetwork(EmbeddedAdSettings settings, std::function<bool()> reachable)
    : settings_(settings), reachable_(std::move(reachable)), random_(settings.seed) {}

void EmbeddedAdNetwork::start(std::function<void(std::string error)> done) {
    // Asked here and not in the job, which runs off the main thread; an empty function counts as
    // reachable.
    std::string error = reachable_ && !reachable_() ? "no network connection" : "";
    worker_.post([done = std::move(done), error] { done(error); });
}

void EmbeddedAdNetwork::fetch(AdFetch fetch, std::function<void(AdFetchResult)> done) {
    // The outcome is drawn here, on the main thread, so that a seed replays the same loads.
    AdFetchResult result;
    std::uniform_real_distribution<double> roll(0.0, 1.0);
    // Both rolls are drawn whatever the outcome, so a lost connection or changed rates do not
    // shift the rolls of later loads. With error=0.1 and fill=0.8, about 0.9 * 0.8 = 72% of
    // reachable loads are served.
    const double failRoll = roll(random_), fillRoll = roll(random_);
    if (reachable_ && !reachable_()) {
        result.error = {AdError::Code::Network, "no network connection"};
    } else if (failRoll < settings_.error) {
        result.error = {AdError::Code::Network, "the connection to the ad network failed"};
    } else if (fillRoll >= settings_.fill) {
        result.error = {AdError::Code::NoFill, "no advertisement to show for " + fetch.unitId};
    } else {
        // served_ moves on only when an ad is served and is shared by the formats: a banner with
        // card 0 is followed by an interstitial with card 1.
        result.creative = houseCreative(fetch.format, served_++);
    }
    auto delay = std::chrono::duration_cast<AdWorker::Clock::duration>(std::chrono::duration<double>(settings_.latency));
    worker_.post([done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); }, delay);
}

// The enum's order is the index (impression 0, click 1, reward 2), so a new AdTrack value needs a
// larger tracked_.
void EmbeddedAdNetwork::track(AdTrack what, const std::string&) { ++tracked_[static_cast<int>(what)]; }

std::string EmbeddedAdNetwork::describe() const { return "embedded"; }

}  // namespace tumble::ads
