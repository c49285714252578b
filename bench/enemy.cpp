// Cost of the animals below the stage.
//  BM_AnimalFrame/<theme>: one world frame with one animal of that theme patrolling (its
//    per-frame patrol and its animator), minus nothing: the world around it is empty.
//  BM_EmptyFrame: the same frame without the animal, to subtract.
#include <benchmark/benchmark.h>

#include "engine/core/frame_driver.h"
#include "engine/core/world.h"
#include "game/content/animal_builder.h"

namespace {

using namespace tumble;

void BM_AnimalFrame(benchmark::State& state) {
    World world;
    FrameDriver driver(world);
    GameObject& container = world.createObject("Enemy");
    world.instantiate(*animalTemplates().at(state.range(0)), &container, vec3(0), eulerDegrees(0, 90, 0));
    driver.step(2);  // started and bound
    for (auto _ : state) driver.step(1);
}
BENCHMARK(BM_AnimalFrame)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
    World world;
    FrameDriver driver(world);
    world.createObject("Enemy");
    driver.step(2);
    for (auto _ : state) driver.step(1);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
