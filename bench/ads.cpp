// The ad layer's budgets:
//  BM_AdLayerFrame: one headless frame of a world whose only work is the ad layer, while
//    four ad units reload without pause on the built-in network's background thread (each
//    answer is delivered and the next load started on the main loop). The frame's time is
//    the layer's main-thread cost; budget 50 us. Counter "answers" = answers per frame.
//  BM_AdServer: the real tools/adserver on loopback, hammered for 3 s by 16 keep-alive
//    clients asking for ads; counters "rps" (requests a second, budget >= 2000 held) and
//    "p50_ms" / "p99_ms" latency (budget p99 < 20 ms). Run from the build folder, beside
//    the adserver binary.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "engine/ads/banner_view.h"
#include "engine/ads/embedded_ad_network.h"
#include "engine/ads/mobile_ads.h"
#include "engine/core/frame_driver.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "engine/ui/ui_screen.h"

extern char** environ;

namespace {

using namespace tumble;
using Clock = std::chrono::steady_clock;

void BM_AdLayerFrame(benchmark::State& state) {
    RecordingLog log;
    World world(&log);
    ui::screen(world).setSize(1080, 1920);
    ads::EmbeddedAdSettings s;
    s.latency = 0;
    auto& layer = world.addService<ads::MobileAds>(
        std::make_unique<ads::MobileAds>(world, std::make_unique<ads::EmbeddedAdNetwork>(s, [] { return true; })));
    FrameDriver driver(world);
    std::vector<std::unique_ptr<ads::BannerView>> units;
    long answers = 0;
    for (int i = 0; i < 4; ++i) {
        auto size = i % 2 ? ads::AdSize::mediumRectangle() : ads::AdSize::banner();
        units.push_back(std::make_unique<ads::BannerView>(layer, "unit" + std::to_string(i), size, ads::AdPosition::Bottom));
        ads::BannerView* b = units.back().get();
        b->onAdLoaded().connect([b, &answers] {
            ++answers;
            b->loadAd({});
        });
        b->loadAd({});
    }
    driver.step(10);
    answers = 0;
    for (auto _ : state) driver.step();
    state.counters["answers"] = benchmark::Counter(static_cast<double>(answers) / state.iterations());
}
BENCHMARK(BM_AdLayerFrame)->Unit(benchmark::kMicrosecond);

struct Server {
    pid_t pid = -1;
    std::string url;
    Server() {
        std::string exe = "./adserver";
        std::vector<std::string> args{exe, "--port", "0"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&fa, fds[0]);
        if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&fa);
        close(fds[1]);
        FILE* out = fdopen(fds[0], "r");
        char line[256] = {0};
        if (pid > 0 && out && std::fgets(line, sizeof line, out)) {
            std::string l(line);
            auto at = l.find("http://");
            if (at != std::string::npos) url = l.substr(at, l.find_first_of("\r\n", at) - at);
        }
        if (out) std::fclose(out);
    }
    ~Server() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};

void BM_AdServer(benchmark::State& state) {
    Server server;
    if (server.url.empty()) {
        state.SkipWithError("cannot start ./adserver: run from the build folder");
        return;
    }
    constexpr int kClients = 16;
    const auto duration = std::chrono::seconds(3);
    for (auto _ : state) {
        std::vector<std::vector<double>> latencies(kClients);
        std::atomic<long> failures{0};
        std::vector<std::thread> clients;
        const auto end = Clock::now() + duration;
        for (int c = 0; c < kClients; ++c)
            clients.emplace_back([&, c] {
                httplib::Client cli(server.url);
                cli.set_keep_alive(true);
                cli.set_tcp_nodelay(true);
                const char* formats[] = {"banner", "interstitial", "rewarded"};
                for (int i = 0; Clock::now() < end; ++i) {
                    const auto t0 = Clock::now();
                    auto res = cli.Get(std::string("/v1/ad?unit=bench&format=") + formats[i % 3]);
                    if (!res || res->status != 200) ++failures;
                    latencies[c].push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                }
            });
        for (auto& t : clients) t.join();
        std::vector<double> all;
        for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
        std::sort(all.begin(), all.end());
        const double n = static_cast<double>(all.size());
        state.counters["rps"] = n / std::chrono::duration<double>(duration).count();
        state.counters["p50_ms"] = all.empty() ? 0 : all[all.size() / 2];
        state.counters["p99_ms"] = all.empty() ? 0 : all[static_cast<size_t>(n * 0.99)];
        state.counters["failures"] = static_cast<double>(failures.load());
    }
}
BENCHMARK(BM_AdServer)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
