// adserver --port N [--host ADDR] [--fault MODE] [--slow-ms N] [--threads N]
// Our test ad network: serves house creatives as JSON ad decisions and PNG pictures, and
// records the impressions, clicks and rewards the game reports. Faults can be injected
// from the start (--fault) or at run time (POST /v1/fault?mode=...):
//   none    every request fills
//   nofill  ad requests answer 204
//   slow    ad requests answer after --slow-ms (default 1500)
//   error   ad requests answer 500
//   drop    ad requests lose their connection halfway through the answer
// Listens on loopback unless told otherwise; --port 0 picks a free port. The first line on
// stdout is "adserver listening on http://HOST:PORT", for scripts and tests to read.
#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <pthread.h>
#include <signal.h>

#include <csignal>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "engine/ads/ad_types.h"
#include "engine/ads/embedded_ad_network.h"
#include "engine/render/png_file.h"

namespace {

using namespace tumble;

// Answers ad, picture and event requests from a stock of creatives built once at start. The id in
// an ad decision ties the routes together: the client fetches the picture by it and names it again
// when it reports an event. Handlers run on pool threads and share the constant inventory without
// a lock, while the counters, the rotation, the fault mode and the delay are atomics. The main
// thread blocks the stop signals, sets up the routes, binds and hands listening to a second
// thread, then waits for a signal before it stops and joins.
enum class Fault { None, NoFill, Slow, Error, Drop };

// The match is exact and case-sensitive, and an empty string matches nothing. On failure out keeps
// its old value.
bool parseFault(const std::string& s, Fault& out) {
    static const std::pair<const char*, Fault> names[] = {
        {"none", Fault::None}, {"nofill", Fault::NoFill}, {"slow", Fault::Slow}, {"error", Fault::Error}, {"drop", Fault::Drop}};
    for (auto [n, f] : names)
        if (s == n) {
            out = f;
            return true;
        }
    return false;
}

// Inverse of parseFault, used by /v1/stats, so a new mode has to be added to both tables. The
// return after the switch covers a value outside the enumerators.
const char* faultName(Fault f) {
    switch (f) {
        case Fault::None: return "none";
        case Fault::NoFill: return "nofill";
        case Fault::Slow: return "slow";
        case Fault::Error: return "error";
        case Fault::Drop: return "drop";
    }
    return "none";
}

// Accepts a whole decimal number from lo to hi, both included, and writes out only on success, so
// a caller's default survives a bad value.
bool parseInt(const std::string& s, int lo, int hi, int& out) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character it can't use, so "80x" parses as 80 and is refused
    // only because end falls short of the string's end. A number too big for int comes back
    // through ec.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

std::string hexColor(const Color& c) {
    // Holds exactly '#', six digits and the closing null. The clamp below is what keeps each
    // channel to two digits.
    char buf[8];
    // Rounds to nearest rather than truncating: 0.5 gives 127.5, then 128, written as 80.
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return buf;
}

// Returns a at t = 0 and b at t = 1. The result is opaque whatever alpha the inputs had, and t is
// not clamped.
Color mix(const Color& a, const Color& b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1);
}

/// A creative's picture: its accent fading into its background, with a few bright discs.
std::string drawPicture(const ads::Creative& c, int seed) {
    Image img(320, 160);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // Runs diagonally from 0 at the top left to 478/480 at the bottom right.
            const float t = static_cast<float>(x + y) / (img.width + img.height);
            Color col = mix(c.accent, c.background, t);
            for (int k = 0; k < 3; ++k) {
                // The seed shifts the discs so the creatives of one format differ. With seed 1,
                // disc 0 is centred at (73, 80) with radius 22 and disc 2 at (273, 50) with radius
                // 34. A disc may run past the right edge, since only pixels inside the image are
                // visited.
                const float cx = 60.0f + 100 * k + 13 * seed, cy = 50.0f + 30 * ((k + seed) % 3), r = 22.0f + 6 * k;
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r) col = mix(col, Color(1, 1, 1), 0.35f);
            }
            img.setPixel(x, y, col);
        }
    return encodePng(img);
}

// Filled completely by its constructor and constant afterwards, so handlers on several threads can
// read it and keep pointers into it for as long as the server runs.
struct Inventory {
    struct Item {
        ads::Creative creative;
        std::string json;  // the ad decision, ready to send
        std::string png;
    };
    // Indexed by the numeric value of AdFormat, so the three formats must have the values 0, 1 and
    // 2.
    std::vector<Item> items[3];  // by format

    Inventory() {
        for (int f = 0; f < 3; ++f)
            for (int i = 0; i < 4; ++i) {
                const auto format = static_cast<ads::AdFormat>(f);
                ads::Creative c = ads::houseCreative(format, i);
                // Replaces the house creative's own id. The new one must stay within letters,
                // digits and hyphens, or the picture route's pattern won't match it.
                c.id = std::string("srv-") + ads::formatName(format) + "-" + std::to_string(i);
                nlohmann::json j = {{"id", c.id},
                                    {"headline", c.headline},
                                    {"body", c.body},
                                    {"action", c.callToAction},
                                    {"background", hexColor(c.background)},
                                    {"accent", hexColor(c.accent)},
                                    {"image", "/v1/creative/" + c.id + ".png"}};
                // Only rewarded decisions carry a watch time and a reward; the other formats leave
                // both keys out.
                if (format == ads::AdFormat::Rewarded) {
                    j["watchSeconds"] = 5;
                    j["reward"] = {{"type", "animal-skin-progress"}, {"amount", 1}};
                }
                // The JSON and the PNG are encoded here, so a request only sends stored bytes and
                // does no drawing.
                items[f].push_back({c, j.dump(), drawPicture(c, i)});
            }
    }
    // Exact match over all formats; null for an unknown id, which the picture and event routes
    // turn into 404 and 400.
    const Item* byId(const std::string& id) const {
        for (const auto& list : items)
            for (const auto& it : list)
                if (it.creative.id == id) return &it;
        return nullptr;
    }
};

// Ad requests count in requests even when refused, and errors covers bad parameters as well as the
// error and drop faults. A rejected event or an unknown picture changes no counter.
struct Stats {
    std::atomic<long> requests{0}, filled{0}, noFill{0}, errors{0}, pictures{0};
    std::atomic<long> impressions{0}, clicks{0}, rewards{0};
    std::atomic<long> testRequests{0};
};

int usage(const std::string& why) {
    std::fprintf(stderr,
                 "adserver: %s\n"
                 "usage: adserver --port N [--host ADDR] [--fault none|nofill|slow|error|drop] [--slow-ms N] "
                 "[--threads N]\n",
                 why.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string host = "127.0.0.1";
    // Port -1 means "not given", because 0 is a valid request for any free port.
    int port = -1, slowMs = 1500, threads = 32;
    Fault initial = Fault::None;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Empty when the option is the last argument. Every value check refuses an empty string,
        // so a trailing "--port" ends in the usage message.
        const std::string v = i + 1 < argc ? argv[i + 1] : "";
        // The index moves past the value only when it was accepted; a bad value falls through
        // every branch to the usage error, which names the option.
        if (a == "--port" && parseInt(v, 0, 65535, port)) ++i;
        else if (a == "--host" && !v.empty()) host = v, ++i;
        else if (a == "--fault" && parseFault(v, initial)) ++i;
        else if (a == "--slow-ms" && parseInt(v, 0, 600000, slowMs)) ++i;
        else if (a == "--threads" && parseInt(v, 1, 256, threads)) ++i;
        else return usage("bad or incomplete argument '" + a + "'");
    }
    if (port < 0) return usage("--port is required (0 picks a free one)");

    const Inventory inventory;
    Stats stats;
    std::atomic<Fault> fault{initial};
    std::atomic<int> slow{slowMs};
    std::atomic<long> next{0};

    // SIGTERM and SIGINT are taken by sigwait below, not by a handler: every thread the
    // server starts inherits this mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    httplib::Server server;
    // A slow answer sleeps on its pool thread, so --threads also limits how many delayed requests
    // can be in progress together. The server takes ownership of the pool.
    server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    // Small answers: send each at once rather than wait for a delayed ack (40 ms a request
    // otherwise), and let a client keep its connection for many requests.
    server.set_tcp_nodelay(true);
    server.set_keep_alive_max_count(1000);

    server.Get("/healthz", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok\n", "text/plain"); });

    server.Get("/v1/ad", [&](const httplib::Request& req, httplib::Response& res) {
        ++stats.requests;
        int format = -1;
        const std::string f = req.get_param_value("format");
        for (int k = 0; k < 3; ++k)
            if (f == ads::formatName(static_cast<ads::AdFormat>(k))) format = k;
        // Refused before the fault switch, so a malformed request gets 400 in every fault mode.
        if (format < 0 || req.get_param_value("unit").empty()) {
            ++stats.errors;
            res.status = 400;
            res.set_content("{\"error\": \"format (banner, interstitial, rewarded) and unit are required\"}", "application/json");
            return;
        }
        // Presence alone counts; the parameter's value is not looked at.
        if (req.has_param("test")) ++stats.testRequests;
        // The mode is read once per request, so a change through /v1/fault affects later requests,
        // not one already sleeping. Modes that return here leave the rotation where it was.
        switch (fault.load()) {
            case Fault::NoFill: ++stats.noFill; res.status = 204; return;
            case Fault::Error: ++stats.errors; res.status = 500; res.set_content("{\"error\": \"injected\"}", "application/json"); return;
            case Fault::Slow: std::this_thread::sleep_for(std::chrono::milliseconds(slow.load())); break;
            case Fault::Drop:
                ++stats.errors;
                // Promise a body, send a piece of it, and hang up.
                res.set_content_provider(4096, "application/json", [](size_t, size_t, httplib::DataSink& sink) {
                    sink.write("{\"id\": ", 7);
                    // Returning false makes the library abandon the answer, leaving the client
                    // with 7 of the 4096 bytes announced.
                    return false;
                });
                return;
            case Fault::None: break;
        }
        const auto& list = inventory.items[format];
        // One counter serves all formats. With four creatives in each list, strictly alternating
        // banner and interstitial requests take 0, 1, 2, 3 and so on, so the banners see only
        // creatives 0 and 2.
        const auto& item = list[static_cast<size_t>(next++) % list.size()];
        ++stats.filled;
        res.set_content(item.json, "application/json");
    });

    server.Get(R"(/v1/creative/([A-Za-z0-9-]+)\.png)", [&](const httplib::Request& req, httplib::Response& res) {
        const auto* item = inventory.byId(req.matches[1]);
        if (!item) {
            res.status = 404;
            return;
        }
        ++stats.pictures;
        res.set_content(item->png, "image/png");
    });

    server.Post("/v1/events", [&](const httplib::Request& req, httplib::Response& res) {
        // The false argument turns off exceptions: malformed text yields a discarded value, which
        // is not an object and so leaves type and id empty.
        nlohmann::json doc = nlohmann::json::parse(req.body, nullptr, false);
        const std::string type = doc.is_object() && doc.contains("type") && doc["type"].is_string() ? doc["type"].get<std::string>() : "";
        const std::string id = doc.is_object() && doc.contains("id") && doc["id"].is_string() ? doc["id"].get<std::string>() : "";
        std::atomic<long>* counter = type == "impression" ? &stats.impressions
                                     : type == "click"    ? &stats.clicks
                                     : type == "reward"   ? &stats.rewards
                                                          : nullptr;
        // The id need only be in the inventory; no record is kept of which creatives were handed
        // out.
        if (!counter || !inventory.byId(id)) {
            res.status = 400;
            res.set_content("{\"error\": \"expected {\\\"type\\\": impression|click|reward, \\\"id\\\": a served creative}\"}",
                            "application/json");
            return;
        }
        ++*counter;
        res.status = 204;
    });

    server.Get("/v1/stats", [&](const httplib::Request&, httplib::Response& res) {
        nlohmann::json j = {{"requests", stats.requests.load()},  {"filled", stats.filled.load()},
                            {"noFill", stats.noFill.load()},      {"errors", stats.errors.load()},
                            {"pictures", stats.pictures.load()},  {"impressions", stats.impressions.load()},
                            {"clicks", stats.clicks.load()},      {"rewards", stats.rewards.load()},
                            {"testRequests", stats.testRequests.load()}, {"fault", faultName(fault.load())}};
        res.set_content(j.dump(), "application/json");
    });

    server.Post("/v1/fault", [&](const httplib::Request& req, httplib::Response& res) {
        Fault f;
        // Starts from the current delay, so leaving out slow_ms keeps it. Both values are parsed
        // into locals first, and a bad one changes neither setting.
        int ms = slow.load();
        if (!parseFault(req.get_param_value("mode"), f) ||
            (req.has_param("slow_ms") && !parseInt(req.get_param_value("slow_ms"), 0, 600000, ms))) {
            res.status = 400;
            res.set_content("{\"error\": \"mode is none, nofill, slow, error or drop; slow_ms 0 to 600000\"}", "application/json");
            return;
        }
        fault = f;
        slow = ms;
        res.status = 204;
    });

    // Both ways of binding end in the real port or a negative number. Binding before the thread
    // starts lets a failure be reported here with exit code 1.
    const int bound = port == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, port) ? port : -1);
    if (bound < 0) {
        std::fprintf(stderr, "adserver: cannot listen on %s:%d (in use, or not an address of this machine)\n", host.c_str(), port);
        return 1;
    }
    std::thread serving([&] { server.listen_after_bind(); });
    // Announce only once it serves, and only then take a stop signal: a stop() before the
    // listening loop has begun would be lost.
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::printf("adserver listening on http://%s:%d\n", host.c_str(), bound);
    // Output to a pipe is normally held in a buffer, so without the flush a script waiting for
    // this line would hang.
    std::fflush(stdout);
    int sig = 0;
    sigwait(&stopSignals, &sig);
    server.stop();
    // The handlers hold references to the locals above, so the listening thread must finish before
    // main returns and destroys them.
    serving.join();
    return 0;
}
