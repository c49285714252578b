/*
 * Collects per-frame figures and turns them into a summary and a JSON report. addFrame appends to
 * three parallel vectors, so one index means the same frame in each of them. summary() works on
 * copies of their tails, which percentile() sorts in place, and goes back to the unsorted members
 * wherever a frame's number matters. It leaves the tier fields for the caller to fill before the
 * report is written.
 */
#include "engine/platform/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

namespace tumble {

namespace {

/// The nearest-rank percentile `p` (0..100] of `v`, which it sorts.
template <class T>
double percentile(std::vector<T>& v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // For 60 values p99 gives ceil(59.4) = 60, the largest value; p50 gives rank 30, index 29. The
    // clamp keeps the rank within 1..size, so the index is valid even for a tiny `p`.
    const auto rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(v.size())));
    return static_cast<double>(v[std::clamp<size_t>(rank, 1, v.size()) - 1]);
}

template <class T>
std::vector<T> tail(const std::vector<T>& v, long last) {
    // Zero, a negative number or more frames than were recorded all mean the whole vector.
    const size_t n = last > 0 ? std::min(v.size(), static_cast<size_t>(last)) : v.size();
    return std::vector<T>(v.end() - static_cast<std::ptrdiff_t>(n), v.end());
}

}  // namespace

void FrameStats::addFrame(double seconds, int drawCalls, long triangles) {
    seconds_.push_back(seconds);
    drawCalls_.push_back(drawCalls);
    triangles_.push_back(triangles);
}

FrameSummary FrameStats::summary(long lastFrames) const {
    FrameSummary s;
    std::vector<double> secs = tail(seconds_, lastFrames);
    std::vector<int> draws = tail(drawCalls_, lastFrames);
    std::vector<long> tris = tail(triangles_, lastFrames);
    s.frames = static_cast<long>(secs.size());
    s.firstFrameSeconds = firstFrame_;
    // With no frames the figures stay at their defaults and maxDrawCallsFrame stays -1; back() on
    // the empty vectors below would be undefined.
    if (secs.empty()) return s;
    s.medianMs = percentile(secs, 50) * 1000;
    s.p95Ms = percentile(secs, 95) * 1000;
    s.p99Ms = percentile(secs, 99) * 1000;
    s.longestMs = secs.back() * 1000;  // sorted by percentile()
    s.medianDrawCalls = percentile(draws, 50);
    // percentile() has just sorted `draws`, so its last element is the maximum; the same holds for
    // `tris` below.
    s.maxDrawCalls = static_cast<double>(draws.back());
    s.medianTriangles = percentile(tris, 50);
    s.maxTriangles = static_cast<double>(tris.back());

    // Turns a place in the tail into a frame number of the run: with 300 frames recorded and 60
    // asked for, the tail starts at frame 240.
    const long first = frames() - s.frames;
    for (long i = first; i < frames(); ++i) {
        const int d = drawCalls_[static_cast<size_t>(i)];
        // The check for a negative value keeps the earliest frame when several share the maximum.
        if (s.maxDrawCallsFrame < 0 && d == draws.back()) s.maxDrawCallsFrame = i;
        // Adds 1 when the comparison holds; a frame of exactly 150 draws is within the budget.
        s.framesOverDrawBudget += d > kDrawCallBudget;
    }
    std::vector<long> order(static_cast<size_t>(s.frames));
    for (long i = 0; i < s.frames; ++i) order[static_cast<size_t>(i)] = first + i;
    const size_t kept = std::min(kLongestKept, order.size());
    // Only the first `kept` places need to be in order. Comparing frame numbers on equal times
    // makes the order strict, so the same input gives the same list.
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(kept), order.end(), [&](long a, long b) {
        const double ta = seconds_[static_cast<size_t>(a)], tb = seconds_[static_cast<size_t>(b)];
        return ta != tb ? ta > tb : a < b;
    });
    for (size_t k = 0; k < kept; ++k) {
        const auto i = static_cast<size_t>(order[k]);
        s.longest.push_back({order[k], seconds_[i] * 1000, drawCalls_[i], triangles_[i]});
    }
    return s;
}

std::string frameReportJson(const FrameSummary& s) {
    auto round3 = [](double v) { return std::round(v * 1000) / 1000; };  // three decimals
    // ordered_json writes the keys in the order they are added here, where the plain json type
    // would sort them by name.
    nlohmann::ordered_json j;
    j["frames"] = s.frames;
    j["median_ms"] = round3(s.medianMs);
    j["p95_ms"] = round3(s.p95Ms);
    j["p99_ms"] = round3(s.p99Ms);
    j["longest_ms"] = round3(s.longestMs);
    j["draw_calls"] = {{"median", s.medianDrawCalls},
                       {"max", s.maxDrawCalls},
                       {"max_frame", s.maxDrawCallsFrame},
                       {"budget", FrameStats::kDrawCallBudget},
                       {"frames_over_budget", s.framesOverDrawBudget}};
    j["triangles"] = {{"median", s.medianTriangles}, {"max", s.maxTriangles}};
    j["tier"] = s.tier;
    j["first_frame_s"] = s.firstFrameSeconds ? nlohmann::ordered_json(round3(*s.firstFrameSeconds)) : nullptr;
    j["longest_frames"] = nlohmann::ordered_json::array();
    for (const FrameRecord& f : s.longest)
        j["longest_frames"].push_back({{"frame", f.index}, {"ms", round3(f.ms)}, {"draw_calls", f.drawCalls}, {"triangles", f.triangles}});
    j["tier_steps"] = nlohmann::ordered_json::array();
    for (const TierStep& t : s.tierSteps) j["tier_steps"].push_back({{"frame", t.index}, {"tier", t.tier}});
    return j.dump(2) + "\n";
}

std::string writeFrameReport(const FrameSummary& s, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << frameReportJson(s);
    if (!out) return "cannot write the frame report '" + path + "': check that its folder exists and is writable";
    return {};
}

}  // namespace tumble
