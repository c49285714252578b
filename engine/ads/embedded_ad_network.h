#pragma once
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>

#include "engine/ads/ad_network.h"
#include "engine/ads/ad_worker.h"

namespace tumble::ads {

/// How the in-process network behaves; "fill=0.8,latency=0.5,error=0.1" in text form.
struct EmbeddedAdSettings {
    double fill = 1;         ///< share of loads that get an advertisement (0..1)
    double latency = 0.25;   ///< seconds of real time before each answer
    double error = 0;        ///< share of loads that fail as a network error would (0..1)
    std::uint64_t seed = 1;  ///< which loads fill and fail, repeatably
};

/// Reads "key=value" pairs split by commas (fill, latency, error, seed); keys left out
/// keep their value in `out`. Returns an empty string, or a message naming the bad pair
/// and the expected form.
std::string parseEmbeddedAdSettings(std::string_view text, EmbeddedAdSettings& out);

/// The default network: house advertisements for the game's own features, served from
/// inside the process by a background thread after the settings' latency, with their fill
/// and error rates. It needs no server, so the game always runs with ads. `reachable` is
/// asked (on the main thread) at every start and load: unreachable loads fail as a network
/// error, as they would on a phone with no connection.
class EmbeddedAdNetwork : public AdNetwork {
public:
    EmbeddedAdNetwork(EmbeddedAdSettings settings, std::function<bool()> reachable);
    void start(std::function<void(std::string error)> done) override;
    void fetch(AdFetch fetch, std::function<void(AdFetchResult)> done) override;
    void track(AdTrack what, const std::string& creativeId) override;
    std::string describe() const override;

    const EmbeddedAdSettings& settings() const { return settings_; }
    /// Changes fill, latency and errors for the loads that follow (main thread).
    void setSettings(const EmbeddedAdSettings& s) { settings_ = s; }
    /// Reports received so far (main thread).
    int tracked(AdTrack what) const { return tracked_[static_cast<int>(what)]; }

private:
    EmbeddedAdSettings settings_;
    std::function<bool()> reachable_;
    std::mt19937_64 random_;
    int served_ = 0;
    int tracked_[3] = {0, 0, 0};
    AdWorker worker_;  // last: its threads stop before the rest goes
};

/// The house advertisement number `index` (any number; they repeat) for `format`.
Creative houseCreative(AdFormat format, int index);

}  // namespace tumble::ads
