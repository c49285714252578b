// Cost of the animation pass: one world frame with 20 characters animated on 11-bone rigs.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"

namespace {

using namespace tumble;

const char* const kBones[] = {"pelvis",     "chest",      "head",       "upperArm.L", "lowerArm.L", "upperArm.R",
                              "lowerArm.R", "upperLeg.L", "lowerLeg.L", "upperLeg.R", "lowerLeg.R"};

/// A clip swinging every bone through four keys about its own axis, the pelvis bobbing too.
ClipPtr swingClip(const std::string& name, float degrees, float duration) {
    ClipSettings s{.name = name, .duration = duration, .loop = true};
    for (int i = 0; i < 11; ++i) {
        const vec3 axis = glm::normalize(vec3(1, 0.1f * i, 0.05f * i));
        BoneTrackSettings t{.bone = kBones[i]};
        for (int k = 0; k <= 4; ++k) {
            const float sway = (k % 2 ? 1.0f : -1.0f) * degrees * (1 + 0.02f * i);
            t.rotations.push_back({duration * k / 4, glm::angleAxis(glm::radians(sway), axis)});
        }
        if (i == 0)
            for (int k = 0; k <= 4; ++k) t.positions.push_back({duration * k / 4, vec3(0, 1 + 0.05f * (k % 2), 0)});
        s.tracks.push_back(std::move(t));
    }
    s.events = {{0, "footL"}, {duration / 2, "footR"}};
    std::vector<std::string> problems;
    return AnimationClip::build(std::move(s), problems);
}

AnimatorControllerPtr characterController(float fadeSeconds) {
    AnimatorControllerSettings s;
    s.parameters = {{.name = "run", .type = ParameterType::Bool}};
    s.clips = {swingClip("idle", 5, 2.0f), swingClip("run", 35, 0.6f)};
    s.states = {{.name = "idle", .clip = "idle"}, {.name = "run", .clip = "run"}};
    s.defaultState = "idle";
    s.transitions = {{.from = "idle", .to = "run", .conditions = {{"run", true}}, .fadeSeconds = fadeSeconds},
                     {.from = "run", .to = "idle", .conditions = {{"run", false}}, .fadeSeconds = fadeSeconds}};
    std::vector<std::string> problems;
    return AnimatorController::build(s, problems);
}

/// Listens to the footfall events so that sending them costs what it does in the game.
struct Feet : Component {
    int steps = 0;
    void awake() override {
        onMessage("footL", [this] { ++steps; });
        onMessage("footR", [this] { ++steps; });
    }
};

/// 20 characters, each a chain of 11 bones (as deep as a real rig gets), running; with a
/// fade longer than the run, every frame cross-fades from idle and samples both clips.
void runFrames(benchmark::State& state, float fadeSeconds) {
    RecordingLog log;
    World world(&log);
    AnimatorControllerPtr controller = characterController(fadeSeconds);
    std::vector<Animator*> animators;
    for (int c = 0; c < 20; ++c) {
        GameObject& root = world.createObject("character" + std::to_string(c));
        GameObject* parent = &root;
        for (const char* bone : kBones) parent = &parent->addChild(bone);
        root.addComponent<Feet>();
        animators.push_back(&root.addComponent<Animator>(controller));
    }
    world.frame(1.0f / 60);  // binds the rigs
    for (Animator* a : animators) a->setBool("run", true);
    world.frame(1.0f / 60);
    for (auto _ : state) world.frame(1.0f / 60);
    state.counters["fading"] = animators.front()->isInTransition() ? 1 : 0;
    state.counters["errors"] = static_cast<double>(log.lines().size());
}

void BM_WorldFrame20AnimatorsPlaying(benchmark::State& state) { runFrames(state, 0); }
BENCHMARK(BM_WorldFrame20AnimatorsPlaying)->Unit(benchmark::kMicrosecond);

void BM_WorldFrame20AnimatorsCrossFading(benchmark::State& state) { runFrames(state, 1e9f); }
BENCHMARK(BM_WorldFrame20AnimatorsCrossFading)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
