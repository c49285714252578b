// Clips: what build refuses, where a play head stands, which events a move passes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "tests/support/anim_rig.h"

namespace tumble {
namespace {

using test::rotX;

// A valid clip to start from: one second, looping, with two rotation keys and one position key on
// "chest" and an event at 0.5 s. It is returned by value, so a test can alter its copy without
// touching another test's. The refusal cases reach into tracks[0] and its keys by index, so
// reordering or removing keys here changes what they spoil.
ClipSettings goodClip() {
    return ClipSettings{
        "wave", 1, true, {{"chest", {{0, rotX(0)}, {1, rotX(90)}}, {{0, vec3(0, 1, 0)}}}}, {{0.5f, "mid"}}};
}

struct RefusalCase {
    const char* name;
    // Edits the good clip in place. Each case should bring in a single fault, so that the refusal
    // can be put down to it.
    std::function<void(ClipSettings&)> spoil;
    const char* expected;  // part of the problem line
};

class AnimClipRefusal : public ::testing::TestWithParam<RefusalCase> {};

// Spoils a fresh good clip and asks build for two things: a null result and a problem line that
// tells which part is wrong. A null result alone would also pass if the clip were refused for an
// unrelated reason.
TEST_P(AnimClipRefusal, RefusesTheClipNamingTheFault) {
    ClipSettings s = goodClip();
    GetParam().spoil(s);
    std::vector<std::string> problems;
    EXPECT_EQ(AnimationClip::build(s, problems), nullptr);
    // This must stop the test when the list is empty, because the failure message below calls
    // front().
    ASSERT_FALSE(problems.empty());
    bool named = false;
    // Looks through the whole list, since build may report more than one problem and the expected
    // one need not come first.
    for (auto& p : problems) named = named || p.find(GetParam().expected) != std::string::npos;
    EXPECT_TRUE(named) << "no problem mentions \"" << GetParam().expected << "\"; first: " << problems.front();
}

// The lambda at the end turns each case's name into the test's name, so names must be unique and
// made of letters and digits, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Anim, AnimClipRefusal,
    ::testing::Values(RefusalCase{"NoName", [](ClipSettings& s) { s.name.clear(); }, "needs a name"},
                      RefusalCase{"ZeroDuration", [](ClipSettings& s) { s.duration = 0; }, "'wave': duration"},
                      RefusalCase{"NanDuration", [](ClipSettings& s) { s.duration = NAN; }, "'wave': duration"},
                      RefusalCase{"KeysOutOfOrder",
                                  [](ClipSettings& s) {
                                      // Both times lie within the one-second clip, so only their
                                      // order is wrong. Key indices count from 0, which makes the
                                      // second key, 0.4 after 0.6, "key 1".
                                      s.tracks[0].rotations = {{0.6f, rotX(0)}, {0.4f, rotX(9)}};
                                  },
                                  "track 'chest' rotation key 1"},
                      RefusalCase{"KeyPastTheEnd", [](ClipSettings& s) { s.tracks[0].positions[0].time = 1.5f; },
                                  "track 'chest' position key 0"},
                      RefusalCase{"ZeroQuaternion",
                                  [](ClipSettings& s) { s.tracks[0].rotations[1].value = quat(0, 0, 0, 0); },
                                  "rotation key 1 is not a rotation"},
                      RefusalCase{"TrackWithoutKeys",
                                  [](ClipSettings& s) {
                                      // The empty lists are the rotation and position keys. A
                                      // track may lack one kind, but not both.
                                      s.tracks.push_back({"head", {}, {}});
                                  },
                                  "track 'head' has no keys"},
                      RefusalCase{"BoneTwice", [](ClipSettings& s) { s.tracks.push_back(s.tracks[0]); },
                                  "track 'chest' appears twice"},
                      RefusalCase{"EventPastTheEnd",
                                  [](ClipSettings& s) {
                                      // Time 2 lies beyond the clip's one second.
                                      s.events.push_back({2, "late"});
                                  },
                                  "event 'late'"},
                      RefusalCase{"EventWithoutMessage",
                                  [](ClipSettings& s) {
                                      // The time 0.1 is within the clip, which leaves the empty
                                      // message as the only fault.
                                      s.events.push_back({0.1f, ""});
                                  },
                                  "has no message"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnimClip, NormalisesRotationKeysAndSortsEvents) {
    ClipSettings s = goodClip();
    // A quaternion of length 3 still has a usable direction, so build scales it to length 1
    // instead of refusing it. The all-zero quaternion in the refusal cases has no direction to
    // keep.
    s.tracks[0].rotations[1].value = rotX(90) * 3.0f;
    s.events = {{0.9f, "c"}, {0.1f, "a"}, {0.5f, "b"}};
    ClipPtr clip = test::buildClip(s);
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(glm::length(clip->tracks()[0].rotations[1].value), 1);
    ASSERT_EQ(clip->events().size(), 3u);
    EXPECT_EQ(clip->events()[0].message, "a");
    EXPECT_EQ(clip->events()[2].message, "c");
}

// The looping clip drops whole passes, so 2.25 s in a one-second clip reads 0.25. The one-shot
// clip stops at its duration and reads 1.0. Within the first pass both return the time unchanged.
TEST(AnimClip, ClipTimeWrapsLoopsAndHoldsTheEndOfOneShots) {
    ClipSettings s = goodClip();
    ClipPtr loop = test::buildClip(s);
    // The looping clip is already built, and the checks below expect it to go on wrapping after
    // this change to the settings.
    s.loop = false;
    ClipPtr once = test::buildClip(s);
    ASSERT_TRUE(loop && once);
    EXPECT_DOUBLE_EQ(loop->clipTime(2.25), 0.25);
    EXPECT_DOUBLE_EQ(loop->clipTime(0.75), 0.75);
    EXPECT_DOUBLE_EQ(once->clipTime(2.25), 1.0);
    EXPECT_DOUBLE_EQ(once->clipTime(0.75), 0.75);
}

// Returns the messages of the events passed between two play times, in the order eventsPassed
// delivers them. With includeFrom set, an event exactly at the start of the move counts as well.
std::vector<std::string> passed(const AnimationClip& clip, double from, double to, bool includeFrom) {
    std::vector<const ClipEvent*> out;
    clip.eventsPassed(from, to, includeFrom, out);
    std::vector<std::string> names;
    for (auto* e : out) names.push_back(e->message);
    return names;
}

TEST(AnimClip, EventsPassedCountEveryLoopPassInOrder) {
    using Names = std::vector<std::string>;
    // A clip without tracks is valid, so events can be tested alone. The duration and event times
    // are exact binary fractions, so adding whole passes brings no rounding. In play time "foot"
    // falls at 0.125, 0.375 and 0.625, while "end" and "start" meet at 0.25 and 0.5.
    ClipSettings s{"step", 0.25f, true, {}, {{0, "start"}, {0.125f, "foot"}, {0.25f, "end"}}};
    ClipPtr clip = test::buildClip(s);
    ASSERT_TRUE(clip);
    // Entering at 0 fires what sits at 0; the next move starts after it.
    EXPECT_EQ(passed(*clip, 0, 0, true), Names{"start"});
    EXPECT_EQ(passed(*clip, 0, 0.05, false), Names{});
    // One move over two and a half passes: the end of a pass and the start of the next
    // share a moment and both fire.
    EXPECT_EQ(passed(*clip, 0.05, 0.65, false), (Names{"foot", "end", "start", "foot", "end", "start", "foot"}));
    // A move that ends exactly on an event fires it; the move that starts there does not.
    EXPECT_EQ(passed(*clip, 0.3, 0.375, false), Names{"foot"});
    EXPECT_EQ(passed(*clip, 0.375, 0.4, false), Names{});

    // Without looping, the same move from 0.05 to 0.65 meets "foot" at 0.125 and "end" at 0.25,
    // then nothing more. A later move that begins past the end must not fire "end" again.
    s.loop = false;
    ClipPtr once = test::buildClip(s);
    ASSERT_TRUE(once);
    EXPECT_EQ(passed(*once, 0.05, 0.65, false), (Names{"foot", "end"}));
    EXPECT_EQ(passed(*once, 0.65, 5, false), Names{});
}

}  // namespace
}  // namespace tumble
