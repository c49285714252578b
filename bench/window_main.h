#pragma once
// The main() of a benchmark that opens a window: reads our own switches (--size WxH) into
// the App options, then hands the rest to Google Benchmark.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "engine/platform/app_options.h"

namespace tumble::bench {

inline int runWithWindowOptions(int argc, char** argv, AppOptions& options) {
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
            if (auto s = parseSize(argv[++i])) {
                options.width = s->first;
                options.height = s->second;
            }
        } else {
            rest.push_back(argv[i]);
        }
    }
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace tumble::bench
