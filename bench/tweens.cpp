// Cost of the tween pass: one world frame with 1,000 running tweens.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/frame_driver.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween_manager.h"

namespace {

using namespace tumble;

/// 1,000 objects, each swinging back and forth on an endless yoyo localMove, as the
/// coins and platforms of a busy level do. Nothing else runs in the frame.
void BM_WorldFrame1000LoopingTweens(benchmark::State& state) {
    RecordingLog log;
    World world(&log);
    GameObject& root = world.createObject("root");
    for (int i = 0; i < 1000; ++i) {
        GameObject& o = root.addChild("o" + std::to_string(i));
        tween::localMove(o, vec3(0, 1 + 0.001f * i, 0), 0.5f + 0.0005f * i)
            .setEase(Ease::InOutSine)
            .setLoops(-1, LoopType::Yoyo);
    }
    world.frame(1.0f / 60);  // every tween reads its start
    for (auto _ : state) world.frame(1.0f / 60);
    state.counters["tweens"] = static_cast<double>(world.tweens().activeCount());
}
BENCHMARK(BM_WorldFrame1000LoopingTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
