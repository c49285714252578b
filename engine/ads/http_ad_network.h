#pragma once
#include <string>

#include "engine/ads/ad_network.h"
#include "engine/ads/ad_worker.h"

namespace tumble::ads {

/// How long the HTTP network waits, in seconds, before it calls a request failed.
struct HttpAdTimeouts {
    double connect = 2;
    double read = 3;
};

/// Ads from an ad server over HTTP (ours is tools/adserver). Every request runs on the
/// network's own threads with the timeouts above, so a slow or dead server only makes the
/// load fail later; the game's frames never wait for it. The server speaks:
///   GET  /healthz                          200 when it serves
///   GET  /v1/ad?format=&unit=&w=&h=&test=  200 and a creative as JSON, or 204 for no fill
///   GET  <creative's "image">              the creative's picture as PNG
///   POST /v1/events  {"type": "impression" | "click" | "reward", "id": creative id}
class HttpAdNetwork : public AdNetwork {
public:
    /// `baseUrl` as "http://host:port"; `threads` requests run at once.
    explicit HttpAdNetwork(std::string baseUrl, HttpAdTimeouts timeouts = {}, int threads = 3);
    void start(std::function<void(std::string error)> done) override;
    void fetch(AdFetch fetch, std::function<void(AdFetchResult)> done) override;
    void track(AdTrack what, const std::string& creativeId) override;
    std::string describe() const override { return baseUrl_; }

    /// Requests queued or running (for tests).
    size_t busy() const { return worker_.busy(); }

private:
    std::string baseUrl_;
    HttpAdTimeouts timeouts_;
    AdWorker worker_;  // last: its threads stop before the rest goes
};

/// Reads the ad server's JSON answer into a creative (without its picture). Returns an
/// empty string, or what is wrong with it.
std::string parseCreativeJson(const std::string& json, Creative& out, std::string* imagePath);

}  // namespace tumble::ads
