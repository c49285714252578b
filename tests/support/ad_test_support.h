#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/ad_network.h"
#include "engine/ads/ad_worker.h"
#include "engine/ads/embedded_ad_network.h"
#include "engine/ads/mobile_ads.h"
#include "engine/core/world.h"

namespace tumble::test {

/// A network double that answers from its own thread, filling or not as told, and
/// remembers what it was asked (read on the main thread, between frames).
class ScriptedAdNetwork : public ads::AdNetwork {
public:
    std::atomic<bool> fill{true};
    std::atomic<int> latencyMs{0};

    void start(std::function<void(std::string)> done) override {
        worker_.post([done] { done({}); });
    }
    void fetch(ads::AdFetch f, std::function<void(ads::AdFetchResult)> done) override {
        fetches.push_back(f);
        ads::AdFetchResult r;
        if (fill)
            r.creative = ads::houseCreative(f.format, static_cast<int>(fetches.size()));
        else
            r.error = {ads::AdError::Code::NoFill, "no fill"};
        if (r.creative) r.creative->watchSeconds = 3;
        worker_.post([done, r] { done(r); }, std::chrono::milliseconds(latencyMs.load()));
    }
    void track(ads::AdTrack what, const std::string& id) override { tracks.push_back({what, id}); }
    std::string describe() const override { return "scripted"; }

    /// Waits (real time, at most 5 s) until no answer is on its way.
    bool quiet() const {
        for (int i = 0; i < 5000 && worker_.busy() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return worker_.busy() == 0;
    }
    int count(ads::AdFormat format) const {
        int n = 0;
        for (const auto& f : fetches) n += f.format == format;
        return n;
    }
    int tracked(ads::AdTrack what) const {
        int n = 0;
        for (const auto& t : tracks) n += t.first == what;
        return n;
    }

    std::vector<ads::AdFetch> fetches;
    std::vector<std::pair<ads::AdTrack, std::string>> tracks;

private:
    ads::AdWorker worker_;
};

/// Registers an ad layer on `world` over `network`; returns the layer.
inline ads::MobileAds& installAds(World& world, std::unique_ptr<ads::AdNetwork> network) {
    return world.addService<ads::MobileAds>(std::make_unique<ads::MobileAds>(world, std::move(network)));
}

/// Runs frames of `step` until `done` holds, waiting real time for network threads between
/// them; false after `seconds` of real time.
inline bool pumpUntil(const std::function<void()>& step, const std::function<bool()>& done, double seconds = 5) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        step();
        if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace tumble::test
