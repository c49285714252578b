// World frame cost with many components, and template instantiation/destruction.
#include <benchmark/benchmark.h>

#include "engine/core/frame_driver.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"

namespace {

using namespace tumble;

/// A typical small behaviour: reads the clock and nudges its transform every frame.
struct Spinner : Component {
    float speed = 1;
    void update() override {
        vec3 p = transform().localPosition();
        // Scaling by the frame time makes speed a rate per second: at 0.6, a frame of 1/60 s moves
        // x by 0.01.
        p.x += speed * world().time().deltaTime();
        transform().setLocalPosition(p);
    }
};

// Overrides no callback, so it adds a component to the world without adding any work of its own.
struct Idle : Component {};

void BM_WorldFrame1000Objects(benchmark::State& state) {
    RecordingLog log;
    World world(&log);
    GameObject& root = world.createObject("root");
    for (int i = 0; i < 1000; ++i) {
        GameObject& o = root.addChild("o" + std::to_string(i));
        o.addComponent<Spinner>().speed = 0.001f * i;
        o.addComponent<Idle>();
    }
    world.frame(1.0f / 60);  // start() calls
    for (auto _ : state) world.frame(1.0f / 60);
    state.counters["components"] = static_cast<double>(world.componentCount());
}
BENCHMARK(BM_WorldFrame1000Objects)->Unit(benchmark::kMicrosecond);

// The lambda populates whatever root it is handed. The root gets no component here, each group
// gets an Idle and each leaf a Spinner, 49 in all.
Template fiftyObjectTemplate() {
    return Template("stage", [](GameObject& root) {
        for (int i = 0; i < 7; ++i) {
            GameObject& group = root.addChild("group" + std::to_string(i));
            group.addComponent<Idle>();
            for (int j = 0; j < 6; ++j) {
                GameObject& leaf = group.addChild("leaf" + std::to_string(j));
                leaf.transform().setLocalPosition({float(j), float(i), 0});
                leaf.addComponent<Spinner>();
            }
        }
    });  // 1 + 7 + 42 = 50 objects
}

void BM_InstantiateAndDestroy50(benchmark::State& state) {
    RecordingLog log;
    World world(&log);
    Template tpl = fiftyObjectTemplate();
    GameObject& container = world.createObject("Stage");
    // The frame must stay inside the loop, or destroyed clones would pile up from one pass to the
    // next. The figure therefore covers creation, destruction and one whole frame.
    for (auto _ : state) {
        GameObject& clone = world.instantiate(tpl, &container, {0, 0, 0});
        benchmark::DoNotOptimize(&clone);
        world.destroy(clone);
        world.frame(1.0f / 60);  // destruction happens at frame end
    }
}
BENCHMARK(BM_InstantiateAndDestroy50)->Unit(benchmark::kMicrosecond);

// With no objects created, this gives the fixed cost of a frame, a baseline for reading the two
// benchmarks above.
void BM_EmptyFrame(benchmark::State& state) {
    RecordingLog log;
    World world(&log);
    for (auto _ : state) world.frame(1.0f / 60);
}
BENCHMARK(BM_EmptyFrame);

}  // namespace

BENCHMARK_MAIN();
