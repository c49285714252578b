// Cost of one headless attempt's worth of ragdoll: the player character cloned into a fresh
// world, dropped from 8 units onto a thin static platform (straight down, or thrown by the
// start cannon's push on the way), and run for 30 s of game time in 1/60 s frames.
// Counters: "restAt" is the game time at which the pelvis first slept, "steps" the fixed
// physics steps of the run.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/frame_driver.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "game/characters/player_obj_ctrl.h"
#include "game/content/character_builder.h"

namespace {

using namespace tumble;

constexpr double kRunSeconds = 30;
constexpr float kDropHeight = 8;

/// Notes the time at which the pelvis first sleeps.
struct RestClock : Component {
    Ref<Rigidbody> pelvis;
    double restAt = -1;
    void fixedUpdate() override {
        if (restAt < 0 && pelvis && pelvis->isSleeping()) restAt = world().time().fixedTime();
    }
};

void fallAndRest(benchmark::State& state, bool thrown) {
    const TemplatePtr character = buildCharacterTemplate(defaultCharacterLook());
    double restAt = 0, steps = 0;
    for (auto _ : state) {
        RecordingLog log;
        World world(&log);
        PhysicsWorld& physics = world.addService<PhysicsWorld>(std::make_unique<PhysicsWorld>(world));
        GameObject& platform = world.createObject("platform");
        platform.transform().setPosition(vec3(0, -0.1f, 0));
        platform.addComponent<BoxCollider>(vec3(120, 0.2f, 120));
        PlayerObjCtrl& player =
            *world.instantiate(*character, nullptr, vec3(0, kDropHeight, 0)).getComponent<PlayerObjCtrl>();
        RestClock& clock = world.createObject("clock").addComponent<RestClock>();
        clock.pelvis = player.mainPelvis;

        FrameDriver driver(world);
        driver.step();
        if (thrown)
            player.AddForceToPlayer(player.mainPelvis->transform().position() + vec3(-0.5f, 0, 0), 20);
        else
            player.setRagdoll(true);
        driver.simulate(kRunSeconds);
        restAt = clock.restAt;
        steps = static_cast<double>(physics.stepCount());
    }
    state.counters["restAt"] = restAt;
    state.counters["steps"] = steps;
}

void BM_RagdollDropAndRest30s(benchmark::State& state) { fallAndRest(state, false); }
BENCHMARK(BM_RagdollDropAndRest30s)->Unit(benchmark::kMillisecond);

void BM_RagdollThrownDropAndRest30s(benchmark::State& state) { fallAndRest(state, true); }
BENCHMARK(BM_RagdollThrownDropAndRest30s)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
