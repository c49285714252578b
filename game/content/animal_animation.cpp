/*
 * Builds the animator controllers for the enemies and the shark out of an animal's look. The pose
 * helpers fill keys, makeClip spreads them over one track per bone, and the two functions at the
 * end join the clips into states and transitions. Clips, states and parameters refer to each other
 * by plain strings, so renaming one means changing each place that uses it.
 */
#include "game/content/animal_animation.h"

#include <array>
#include <initializer_list>

namespace tumble {

namespace {

using enum AnimalBone;

/// A key pose: per bone, Euler degrees on top of its rest rotation (identity), and the body
/// bone's offset from its rest place. Sign guide (the animal faces +z): -x on a leg swings it
/// forward, +x on the jaw opens it, -x on the head raises it, +y turns to the animal's left.
struct Key {
    float time;
    std::array<vec3, kAnimalBoneCount> turn{};
    vec3 bodyOffset{0};

    // Setting a bone twice keeps the later turn. The returned reference is to the Key itself, so a
    // chain begun with at() must be copied within the same expression, as the returns below do.
    Key& set(AnimalBone b, vec3 degrees) {
        turn[static_cast<int>(b)] = degrees;
        return *this;
    }
    Key& shift(vec3 offset) {
        bodyOffset = offset;
        return *this;
    }
};

Key at(float t) { return Key{t}; }

/// Rest pivot of each bone in its parent's space.
std::array<vec3, kAnimalBoneCount> pivots(const AnimalLook& a) {
    const vec3 mirror(-1, 1, 1);
    // Must follow the order of AnimalBone and match the pivots buildFigure gives the bone objects.
    return {vec3(0, a.bodyHeight, 0), a.head, a.jaw, a.legFront * mirror, a.legFront,
            a.legBack * mirror, a.legBack, a.tail};
}

ClipPtr makeClip(const AnimalLook& look, const char* name, float duration, bool loop, std::initializer_list<Key> keys,
                 std::vector<std::string>& problems, std::vector<ClipEvent> events = {}) {
    const auto rest = pivots(look);
    ClipSettings c{.name = name, .duration = duration, .loop = loop, .events = std::move(events)};
    for (int i = 0; i < kAnimalBoneCount; ++i) {
        BoneTrackSettings t{.bone = kAnimalBoneNames[i]};
        // Each bone gets a rotation in each key, so a bone that a pose leaves out goes back to its
        // rest rotation at that moment instead of keeping its previous turn.
        for (const Key& k : keys) {
            t.rotations.push_back({k.time, eulerDegrees(k.turn[i])});
            // The rest pivot is added because the key holds the bone's whole position: a bear's
            // 0.52 with a stride's bob of -0.015 gives 0.505.
            if (i == static_cast<int>(Body)) t.positions.push_back({k.time, rest[i] + k.bodyOffset});
        }
        c.tracks.push_back(std::move(t));
    }
    return AnimationClip::build(std::move(c), problems);
}

/// A stride: diagonal legs together, `swing` degrees either way, the body bobbing.
Key stride(float t, float side, float swing, float bob, float tail) {
    // With side 1 and swing 24, front left and back right go to -24 (forward) and the other two to
    // 24; side -1 swaps the pairs.
    return at(t)
        .set(LegFL, {-swing * side, 0, 0})
        .set(LegBR, {-swing * side, 0, 0})
        .set(LegFR, {swing * side, 0, 0})
        .set(LegBL, {swing * side, 0, 0})
        .set(Head, {2 * side, 0, 0})
        .set(Tail, {0, tail * side, 0})
        .shift({0, -bob, 0});
}
Key passing(float t, float bob) { return at(t).shift({0, bob, 0}); }

/// A paddle: legs turning fore and aft with the body and tail swaying from side to side.
Key paddle(float t, float side, float swing, float sway) {
    // The head turns against the body: with sway 6 the body goes to 6 and the head to -3.6,
    // leaving it 2.4 off straight, while the tail goes to -15. The z turns of 15 splay the legs
    // outwards.
    return at(t)
        .set(Body, {0, sway * side, 0})
        .set(Head, {0, -0.6f * sway * side, 0})
        .set(Tail, {0, -2.5f * sway * side, 0})
        .set(LegFL, {-swing * side, 0, -15})
        .set(LegBR, {-swing * side, 0, 15})
        .set(LegFR, {swing * side, 0, 15})
        .set(LegBL, {swing * side, 0, -15})
        .shift({0, 0.02f * side, 0});
}

ClipPtr walkClip(const AnimalLook& a, std::vector<std::string>& problems) {
    if (a.gait == AnimalGait::Swim)
        return makeClip(a, "walk", 1.2f, true,
                        {paddle(0, 1, 30, 6), paddle(0.6f, -1, 30, 6), paddle(1.2f, 1, 30, 6)}, problems);
    // The last key repeats the pose of the first, so the loop closes without a jump.
    return makeClip(a, "walk", 1.0f, true,
                    {stride(0, 1, 24, 0.015f, 12), passing(0.25f, 0.02f), stride(0.5f, -1, 24, 0.015f, 12),
                     passing(0.75f, 0.02f), stride(1.0f, 1, 24, 0.015f, 12)},
                    problems);
}

ClipPtr runClip(const AnimalLook& a, std::vector<std::string>& problems) {
    if (a.gait == AnimalGait::Swim)
        return makeClip(a, "run", 0.5f, true,
                        {paddle(0, 1, 50, 10), paddle(0.25f, -1, 50, 10), paddle(0.5f, 1, 50, 10)}, problems);
    // A gallop: the front legs together, then the back ones, the body rocking.
    auto reach = [](float t, float f) {
        // f = 1 is the stretch, front legs forward and back legs behind; f = -1 gathers them under
        // the body. The head's 6 offsets the body's -5, so it stays nearly level.
        return at(t)
            .set(Body, {-5 * f, 0, 0})
            .set(LegFL, {-45 * f, 0, 0})
            .set(LegFR, {-40 * f, 0, 0})
            .set(LegBL, {40 * f, 0, 0})
            .set(LegBR, {45 * f, 0, 0})
            .set(Head, {6 * f, 0, 0})
            .set(Jaw, {8, 0, 0})
            .set(Tail, {-20, 0, 0})
            .shift({0, f > 0 ? 0.05f : -0.01f, 0});
    };
    return makeClip(a, "run", 0.4f, true, {reach(0, 1), reach(0.2f, -1), reach(0.4f, 1)}, problems);
}

ClipPtr attackClip(const AnimalLook& a, std::vector<std::string>& problems) {
    auto held = [](float t, float yaw) {
        // The jaw is left out, which puts it at rest: shut on the catch while the head shakes.
        return at(t).set(Head, {-18, yaw, 0}).set(Body, {-4, 0, 0}).set(Tail, {-15, -yaw, 0}).shift({0, 0.02f, 0});
    };
    // The pose that shuts the jaw and the event share kBiteTime, so the message comes as the jaws
    // meet. That time has to stay between 0.18 and 0.5, or the keys fall out of order.
    return makeClip(a, "attack", 0.9f, false,
                    {at(0),
                     at(0.18f).set(Head, {-28, 0, 0}).set(Jaw, {42, 0, 0}).set(Body, {-7, 0, 0}).shift({0, 0.04f, -0.06f}),
                     at(kBiteTime).set(Head, {14, 0, 0}).set(Jaw, {0, 0, 0}).set(Body, {4, 0, 0}).shift({0, 0, 0.08f}),
                     held(0.5f, 16), held(0.7f, -16), held(0.9f, 0)},
                    problems, {ClipEvent{.time = kBiteTime, .message = kBiteMessage}});
}

using P = AnimatorControllerSettings::Parameter;
using T = AnimatorControllerSettings::Transition;

}  // namespace

AnimatorControllerPtr makeEnemyController(const AnimalLook& look, std::vector<std::string>& problems) {
    AnimatorControllerSettings s;
    s.parameters = {P{.name = "walk", .type = ParameterType::Bool, .defaultValue = true},
                    P{.name = "run", .type = ParameterType::Bool},
                    P{.name = "attack", .type = ParameterType::Trigger}};
    s.clips = {walkClip(look, problems), runClip(look, problems), attackClip(look, problems)};
    // Checked once all three are made, so that problems can hold the reasons for each refused
    // clip, not just the first.
    for (const ClipPtr& c : s.clips)
        if (!c) return nullptr;
    s.states = {{.name = "walk", .clip = "walk"}, {.name = "run", .clip = "run"}, {.name = "attack", .clip = "attack"}};
    s.defaultState = "walk";
    // With run and walk both false, a running animal stays in run. Attack has no way straight to
    // run: while run is true the animal stays in attack.
    s.transitions = {
        T{.from = std::string(kAnyState), .to = "attack", .conditions = {{"attack", true}}, .fadeSeconds = 0.08f},
        T{.from = "walk", .to = "run", .conditions = {{"run", true}}, .fadeSeconds = 0.15f},
        T{.from = "run", .to = "walk", .conditions = {{"run", false}, {"walk", true}}, .fadeSeconds = 0.2f},
        T{.from = "attack",
          .to = "walk",
          .conditions = {{"walk", true}, {"run", false}},
          .exitTime = 1.0f,
          .fadeSeconds = 0.25f},
    };
    return AnimatorController::build(s, problems);
}

AnimatorControllerPtr makeSharkController(const AnimalLook& look, std::vector<std::string>& problems) {
    AnimatorControllerSettings s;
    s.parameters = {P{.name = "swimming", .type = ParameterType::Bool, .defaultValue = true},
                    P{.name = "attack", .type = ParameterType::Trigger}};
    s.clips = {walkClip(look, problems), attackClip(look, problems)};
    for (const ClipPtr& c : s.clips)
        if (!c) return nullptr;
    // The swim state plays the clip named walk, which is a paddle for a look with the Swim gait.
    s.states = {{.name = "swim", .clip = "walk"}, {.name = "attack", .clip = "attack"}};
    s.defaultState = "swim";
    s.transitions = {
        T{.from = std::string(kAnyState), .to = "attack", .conditions = {{"attack", true}}, .fadeSeconds = 0.08f},
        T{.from = "attack", .to = "swim", .conditions = {{"swimming", true}}, .exitTime = 1.0f, .fadeSeconds = 0.25f},
    };
    return AnimatorController::build(s, problems);
}

}  // namespace tumble
