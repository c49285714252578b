#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/ads/ad_types.h"

namespace tumble::ads {

/// One advertisement asked of a network.
struct AdFetch {
    AdFormat format = AdFormat::Banner;
    std::string unitId;
    AdSize size;  ///< banners only
    AdRequest request;
};

/// A network's answer: a creative, or why there is none.
struct AdFetchResult {
    std::optional<Creative> creative;
    AdError error;  ///< meaningful when there is no creative
};

/// What the layer reports back about a creative.
enum class AdTrack { Impression, Click, Reward };
const char* trackName(AdTrack t);

/// Where advertisements come from. Called on the main thread, and never blocks it: every
/// call returns at once and the network does its work on its own threads. `done` callbacks
/// run on those threads, exactly once per call unless the network is destroyed first (its
/// destructor waits for the calls that are running and drops the rest).
class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    /// Gets ready to serve; `done` gets an empty string or why the network is unusable.
    virtual void start(std::function<void(std::string error)> done) = 0;
    virtual void fetch(AdFetch fetch, std::function<void(AdFetchResult)> done) = 0;
    /// Fire and forget: a lost report is not the player's problem.
    virtual void track(AdTrack what, const std::string& creativeId) = 0;
    /// A name for the log ("embedded", "http://127.0.0.1:8080").
    virtual std::string describe() const = 0;
};

}  // namespace tumble::ads
