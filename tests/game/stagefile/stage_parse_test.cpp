/*
 * Checks that stage file text turns either into a filled StageDef or into one error string naming
 * the stage and the spot at fault. Accepted text is compared field by field with kFullStage and
 * with a minimal file, which pins the defaults. Refused text runs through a table of BadFile
 * cases, where stage() wraps a platform list in a valid frame so that only the tested part is
 * wrong, and the whole message is compared. The remaining tests cover nesting depth, reading from
 * disk, and the example in the format document. Nearly all go through parseStageFile on in-memory
 * text; only the disk test calls loadStageFile.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/stagefile/json_document.h"
#include "game/stagefile/stage_parse.h"

namespace tumble {
namespace {

// A stage with one of everything, every optional key set away from its default.
constexpr const char* kFullStage = R"({
  "reverse": false,
  "isCannon": false,
  "forceQuitTime": 25,
  "sleepDetectTime": 1.5,
  "movableLayerMask": ["Movable"],
  "start": {"position": [-2, 5], "gateWidth": 1.0},
  "goal": {"position": [2, -2.5], "platformSize": [1.8, 0.4], "areaSize": [1.2, 0.8], "doorX": 0.2},
  "platforms": [
    {"kind": "base", "name": "slider", "position": [0, 1], "size": [1.6, 0.3], "movableType": "MoveVertical",
     "limitX": [-2, 2], "limitY": [-1, 3]},
    {"kind": "base", "name": "ramp", "position": [-1, 2], "rotation": 20, "movableType": "MoveHorizontal",
     "isAngle": true, "slidePosition": [0.5, 0], "limitX": [-1, 1], "limitY": [0, 0]},
    {"kind": "base", "name": "turner", "position": [1, 3], "movableType": "Rotate"},
    {"kind": "autoMove", "position": [0, -1], "autoMoveType": "MoveSlash", "moveDistance": 0.7, "moveSpeed": 2,
     "rotateSpeed": 30, "reverse": true},
    {"kind": "conveyor", "position": [-1.5, -2], "size": [2, 0.3], "TargetDriveSpeed": -4,
     "DriveDirection": [-1, 0], "forcePower": 40, "IsOn": false},
    {"kind": "bouncy", "position": [1.5, 0], "power": 12, "radius": 0.3},
    {"kind": "bouncy", "name": "cushion", "position": [2, 1], "shape": "pad", "size": [0.8, 0.3], "depth": 0.8},
    {"kind": "spinner", "position": [0, 4], "size": [1.4, 0.15], "rotateSpd": -45},
    {"kind": "fixed", "name": "wall", "position": [3, 2], "size": [0.3, 4]}
  ],
  "rails": [{"from": [-1, -1], "to": [1, 1]}],
  "solution": [{"platform": "slider", "position": [0, 2.5]}, {"platform": "turner", "angle": 45}]
})";

// Platforms are looked up by their place in kFullStage's list, so inserting or reordering entries
// there shifts the indices used below.
TEST(StageParse, ReadsEveryKeyOfAGoodFile) {
    StageFileResult r = parseStageFile("full", kFullStage);
    // A fatal check, because r.def is dereferenced on the next line and holds a stage only when
    // parsing succeeded.
    ASSERT_TRUE(r.ok()) << r.error;
    const StageDef& d = *r.def;
    // The name comes from the first argument of parseStageFile; the JSON itself has no key for it.
    EXPECT_EQ(d.name, "full");
    EXPECT_EQ(d.forceQuitTime, 25);
    EXPECT_EQ(d.sleepDetectTime, 1.5f);
    EXPECT_EQ(d.start.position, vec2(-2, 5));
    EXPECT_EQ(d.start.gateWidth, 1.0f);
    // The f suffix matters for values such as 1.8 and 0.4, which have no exact binary form: the
    // comparison is exact, so the expected value must be rounded to float just like the parsed
    // one.
    EXPECT_EQ(d.goal.platformSize, vec2(1.8f, 0.4f));
    EXPECT_EQ(d.goal.doorX, 0.2f);
    // Stops the test before the indexing below could run past the end of a shorter list.
    ASSERT_EQ(d.platforms.size(), 9u);

    // base() gives a pointer that is null for another kind, hence the fatal check before its
    // fields are read. The std::get calls further down throw std::bad_variant_access instead,
    // which also fails the test.
    const BaseDef* ramp = d.platforms[1].base();
    ASSERT_TRUE(ramp);
    EXPECT_TRUE(ramp->isAngle);
    // slidePosition is accepted here because isAngle is set; the table of refused files has the
    // same key on a plain base, where it is unknown.
    EXPECT_EQ(ramp->slidePosition, vec2(0.5f, 0));
    EXPECT_EQ(ramp->movableType, BaseDef::Motion::MoveHorizontal);
    EXPECT_EQ(d.platforms[1].rotation, 20);

    const auto& autoMove = std::get<AutoMoveDef>(d.platforms[3].kind);
    EXPECT_EQ(d.platforms[3].name, "autoMove3");  // default name: kind and index
    EXPECT_EQ(autoMove.autoMoveType, AutoMoveDef::Pattern::MoveSlash);
    // This is the platform's own "reverse" key. The stage has a top-level key of the same name,
    // which is false in kFullStage, so a mix-up of the two would show here.
    EXPECT_TRUE(autoMove.reverse);
    EXPECT_EQ(autoMove.moveSpeed, 2);

    const auto& belt = std::get<ConveyorDef>(d.platforms[4].kind);
    // The file gives two numbers, [-1, 0], and the missing third component becomes 0.
    EXPECT_EQ(belt.DriveDirection, vec3(-1, 0, 0));
    EXPECT_EQ(belt.TargetDriveSpeed, -4);
    EXPECT_FALSE(belt.IsOn);

    // Entry 5 gives no "shape", so this also pins Ball as the default, while entry 6 asks for
    // "pad". The shape decides which keys are legal: the pad may have a "size", which is refused
    // on a ball.
    EXPECT_EQ(std::get<BouncyDef>(d.platforms[5].kind).shape, BouncyDef::Shape::Ball);
    EXPECT_EQ(std::get<BouncyDef>(d.platforms[6].kind).shape, BouncyDef::Shape::Pad);
    EXPECT_EQ(d.platforms[6].depth, 0.8f);
    EXPECT_EQ(std::get<SpinnerDef>(d.platforms[7].kind).rotateSpd, -45);
    EXPECT_EQ(d.platforms[8].kindName(), "fixed");

    ASSERT_EQ(d.solution.size(), 2u);
    // The file names the platform and the parser resolves that to an index: "slider" is the first
    // entry, hence 0.
    EXPECT_EQ(d.solution[0].platformIndex, 0u);
    EXPECT_EQ(d.solution[0].position, vec2(0, 2.5f));
    // The second step is for "turner", a Rotate base, so it carries an angle where the slider's
    // step carries a position.
    EXPECT_EQ(d.solution[1].angle, 45.0f);
}

TEST(StageParse, ARestTimeOfZeroEndsOnTheFirstRestAndIsAllowed) {
    StageFileResult r = parseStageFile("tiny", R"({"start": {"position": [0, 4]}, "goal": {"position": [0, -2]},
        "sleepDetectTime": 0, "platforms": [{"kind": "base", "position": [0, 1]}]})");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.def->sleepDetectTime, 0);
}

// Leaves out every key that has a default, down to the platform's name and size. Other cases in
// these tests lean on the values pinned here, so changing a default also means revisiting them.
TEST(StageParse, AMinimalFileTakesTheDefaults) {
    StageFileResult r = parseStageFile("tiny", R"({"start": {"position": [0, 4]}, "goal": {"position": [0, -2]},
        "platforms": [{"kind": "base", "position": [0, 1]}]})");
    ASSERT_TRUE(r.ok()) << r.error;
    const StageDef& d = *r.def;
    EXPECT_FALSE(d.reverse);
    EXPECT_FALSE(d.isCannon);
    EXPECT_EQ(d.forceQuitTime, 30);
    EXPECT_EQ(d.sleepDetectTime, 1);
    // The default mask has to contain "Movable", because a mask without that layer is itself
    // refused.
    EXPECT_EQ(d.movableLayerMask, std::vector<std::string>{"Movable"});
    const BaseDef* b = d.platforms[0].base();
    ASSERT_TRUE(b);
    // kBase gives no "movableType" either, so the solution cases built on it rely on this default:
    // a MoveVertical base keeps its x and needs a position, not an angle.
    EXPECT_EQ(b->movableType, BaseDef::Motion::MoveVertical);
    EXPECT_EQ(b->limitX, vec2(-2.2f, 2.2f));
    // Refused cases quote this range: a base that opens at y 5 without a "limitY" of its own is
    // reported as outside [-2, 4].
    EXPECT_EQ(b->limitY, vec2(-2, 4));
    EXPECT_EQ(d.platforms[0].size, vec2(1.6f, 0.3f));
    EXPECT_TRUE(d.rails.empty());
    EXPECT_TRUE(d.solution.empty());
}

// One refused file: a label, the full JSON text and the message expected for it.
struct BadFile {
    // Identifies the case in failure output and as the printed form of the test parameter.
    const char* what;
    std::string json;
    // Begins at the path, such as "/goal"; the leading "stage '...': " is left out here because
    // the test adds it before comparing.
    std::string error;  // the whole message
};

// The frame of a stage around one platform list and extra top-level keys.
std::string stage(const std::string& platforms, const std::string& extra = "") {
    // Both arguments are pasted in as raw JSON without any checking. platforms is the inside of
    // the array, with entries separated by commas, and may hold broken entries on purpose. extra
    // is one or more key-value pairs without a leading comma, since the comma is added only when
    // extra is not empty; otherwise the file would end in a stray one.
    return R"({"start": {"position": [0, 4]}, "goal": {"position": [0, -2]}, "platforms": [)" + platforms + "]" +
           (extra.empty() ? "" : ", " + extra) + "}";
}
// With the default motion and limits this base may only move along y, from -2 to 4, at x 0. So a
// solution at [0, 2] is fine, [0, 5] passes the limit and [1.5, 2] breaks the x lock.
const std::string kBase = R"({"kind": "base", "name": "b", "position": [0, 1]})";
// Has a name so that a solution can find it and is then refused for its kind, not for naming
// nothing.
const std::string kFixed = R"({"kind": "fixed", "name": "f", "position": [0, 0]})";
// Sliders that open left and right of their world limits [0, 2].
const std::string kLeftSlider = R"({"kind": "base", "name": "b", "position": [-1, 1], "movableType": "Move", "limitX": [0, 2]})";
// Legal as written, since x 1 lies in [0, 2]. With "reverse" set its world x becomes -1 while the
// limits stay put, so the same text is refused. kLeftSlider behaves the other way round, which is
// why each one serves both a good and a bad case.
const std::string kRightSlider = R"({"kind": "base", "name": "b", "position": [1, 1], "movableType": "Move", "limitX": [0, 2]})";
// A 2-wide slider on y 1 over world x -2..1, opening at file x 0.5 (inside when mirrored too).
const std::string kTrackSlider = R"({"kind": "base", "name": "b", "position": [0.5, 1], "size": [2, 0.3], )"
                                 R"("movableType": "MoveHorizontal", "limitX": [-2, 1]})";
// An angled slider tilted along (0.8, 0.6) about the origin, its centre over -1..1 along the tilt.
const std::string kTiltedSlider = R"({"kind": "base", "name": "b", "position": [0, 0], "rotation": 36.869897, )"
                                  R"("size": [1, 0.3], "movableType": "MoveHorizontal", "isAngle": true, )"
                                  R"("limitX": [-1, 1], "limitY": [0, 0]})";

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadFile. Without it the parameter would be printed as a dump of its raw bytes.
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.what; }

// Holds no state of its own; it exists to tie the BadFile parameter to the test below.
class StageParseBadFile : public ::testing::TestWithParam<BadFile> {};

// Runs once per table entry and wants the complete message, so any rewording in the parser has to
// be matched in the table.
TEST_P(StageParseBadFile, IsRefusedWithItsPath) {
    const BadFile& c = GetParam();
    StageFileResult r = parseStageFile("s_easy_stage3", c.json);
    // Not fatal, so that a wrongly accepted file still goes on to the message comparison and
    // reports both failures.
    EXPECT_FALSE(r.ok()) << c.what;
    EXPECT_EQ(r.error, "stage 's_easy_stage3': " + c.error) << c.what;
}

// Each entry should hold a single fault, as only one message is compared. Rail messages suggest
// ends a little beyond the centre's range: for kTrackSlider, limits -2..1 give -2.5..1.5, and
// mirrored, -1..2 gives -1.5..2.5. The lift is 0.3 high, so its reach is -1..2 widened by 0.15 to
// -1.15..2.15. On the tilt, distances run along (0.8, 0.6): [0.8, 0.6] is 1 along it, and the
// suggested [1.2, 0.9] is 1.5. Angled bases are checked in their tilted parent, so the mirrored
// one still reports x 1.5.
INSTANTIATE_TEST_SUITE_P(
    Table, StageParseBadFile,
    ::testing::Values(
        BadFile{"not JSON", "{\"start\": {\"position\": [0, 4]},\n  \"goal\": }",
                "bad JSON: parse error at line 2, column 11: syntax error while parsing value - unexpected '}'; "
                "expected '[', '{', or a literal"},
        BadFile{"a key twice", stage(R"({"kind": "base", "position": [0, 1], "position": [0, 2]})"),
                "/platforms/0: duplicate key 'position'"},
        BadFile{"not an object", "[1, 2]", "/: expected an object"},
        BadFile{"no start", R"({"goal": {"position": [0, -2]}})", "/start: missing"},
        BadFile{"misspelt top key", stage(kBase, R"("revrse": true)"), "/revrse: unknown key for a stage"},
        BadFile{"time not positive", stage(kBase, R"("forceQuitTime": 0)"), "/forceQuitTime: must be > 0, got 0"},
        BadFile{"time as text", stage(kBase, R"("sleepDetectTime": "1")"), "/sleepDetectTime: expected a number"},
        BadFile{"rest time negative", stage(kBase, R"("sleepDetectTime": -0.5)"),
                "/sleepDetectTime: must be >= 0, got -0.5"},
        BadFile{"flag as number", stage(kBase, R"("reverse": 1)"), "/reverse: expected true or false"},
        BadFile{"unknown layer", stage(kBase, R"("movableLayerMask": ["Movable", "Movabel"])"),
                "/movableLayerMask/1: unknown layer \"Movabel\"; expected one of \"Default\", \"Player\", "
                "\"PlayerPelvis\", \"PlayerTap\", \"Movable\", \"StageTap\""},
        BadFile{"mask misses the bases", stage(kBase, R"("movableLayerMask": ["Default"])"),
                "/movableLayerMask: leaves out \"Movable\", the layer of the bases' tap boxes, so no base could be "
                "picked"},
        BadFile{"unknown kind", stage(R"({"kind": "ramp", "position": [0, 0]})"),
                "/platforms/0/kind: unknown value \"ramp\"; expected one of \"fixed\", \"base\", \"autoMove\", "
                "\"conveyor\", \"bouncy\", \"spinner\""},
        BadFile{"no kind", stage(R"({"position": [0, 0]})"), "/platforms/0/kind: missing"},
        BadFile{"limit not a pair", stage(R"({"kind": "fixed", "position": [0, 0]}, {"kind": "fixed", "position": [1, 0]},)"
                                          R"({"kind": "base", "position": [0, 1], "limitX": [1]})"),
                "/platforms/2/limitX: expected [min, max]"},
        BadFile{"limits upside down", stage(R"({"kind": "base", "position": [0, 1], "limitY": [3, 1]})"),
                "/platforms/0/limitY: min 3 is above max 1"},
        BadFile{"flat size", stage(R"({"kind": "fixed", "position": [0, 0], "size": [0, 1]})"),
                "/platforms/0/size: width must be > 0, got 0"},
        BadFile{"number beyond float", stage(R"({"kind": "fixed", "position": [1e39, 0]})"),
                "/platforms/0/position: x 1e+39 is too large"},
        BadFile{"key of another kind", stage(R"({"kind": "base", "position": [0, 1], "power": 3})"),
                "/platforms/0/power: unknown key for a 'base' platform"},
        BadFile{"slide position on a plain base",
                stage(R"({"kind": "base", "position": [0, 1], "slidePosition": [0, 0]})"),
                "/platforms/0/slidePosition: unknown key for a 'base' platform"},
        BadFile{"size of a ball", stage(R"({"kind": "bouncy", "position": [0, 1], "size": [1, 1]})"),
                "/platforms/0/size: unknown key for a 'bouncy' platform shaped as a ball"},
        BadFile{"unknown movable type", stage(R"({"kind": "base", "position": [0, 1], "movableType": "Slide"})"),
                "/platforms/0/movableType: unknown value \"Slide\"; expected one of \"None\", \"MoveVertical\", "
                "\"MoveHorizontal\", \"Move\", \"Rotate\""},
        BadFile{"negative leg time", stage(R"({"kind": "autoMove", "position": [0, 1], "moveSpeed": -1})"),
                "/platforms/0/moveSpeed: must be >= 0.1, got -1"},
        // A leg far shorter than a frame would loop the platform's cycle millions of times a frame.
        BadFile{"leg time shorter than a frame", stage(R"({"kind": "autoMove", "position": [0, 1], "moveSpeed": 1e-10})"),
                "/platforms/0/moveSpeed: must be >= 0.1, got 1e-10"},
        BadFile{"belt without direction",
                stage(R"({"kind": "conveyor", "position": [0, 1], "DriveDirection": [0, 0, 0]})"),
                "/platforms/0/DriveDirection: must not be [0, 0, 0]"},
        BadFile{"two platforms, one name", stage(kBase + "," + kBase), "/platforms/1/name: 'b' is already the name of /platforms/0"},
        BadFile{"a default name taken", stage(R"({"kind": "fixed", "name": "base1", "position": [0, 0]},)"
                                              R"({"kind": "base", "position": [0, 1]})"),
                "/platforms/1: the default name 'base1' is taken by /platforms/0; give this platform a name"},
        BadFile{"cannon key on a gate stage",
                R"({"start": {"position": [0, 4], "cannonAim": 45}, "goal": {"position": [0, -2]}})",
                "/start/cannonAim: unknown key for the start of a gate stage"},
        BadFile{"rail of no length", stage(kBase, R"("rails": [{"from": [1, 1], "to": [1, 1]}])"),
                "/rails/0/to: a rail's ends must differ"},
        BadFile{"solution names nothing", stage(kBase, R"("solution": [{"platform": "nope", "position": [0, 2]}])"),
                "/solution/0/platform: no platform named 'nope'"},
        BadFile{"solution moves a fixed piece", stage(kFixed, R"("solution": [{"platform": "f", "position": [0, 2]}])"),
                "/solution/0/platform: 'f' is a 'fixed' platform; only bases are moved by the player"},
        BadFile{"solution moves a base twice",
                stage(kBase, R"("solution": [{"platform": "b", "position": [0, 2]}, {"platform": "b", "position": [0, 3]}])"),
                "/solution/1/platform: 'b' is already placed by /solution/0"},
        BadFile{"solution breaks the lock", stage(kBase, R"("solution": [{"platform": "b", "position": [1.5, 2]}])"),
                "/solution/0/position: x 1.5 differs from the base's x 0, which a MoveVertical base keeps"},
        BadFile{"solution past the limits", stage(kBase, R"("solution": [{"platform": "b", "position": [0, 5]}])"),
                "/solution/0/position: y 5 lies outside the base's limitY [-2, 4]"},
        BadFile{"solution angle for a slider", stage(kBase, R"("solution": [{"platform": "b", "angle": 30}])"),
                "/solution/0/position: missing"},
        BadFile{"mirrored solution past the limits",
                stage(R"({"kind": "base", "name": "b", "position": [-1, 1], "movableType": "Move", "limitX": [0, 2]})",
                      R"("reverse": true, "solution": [{"platform": "b", "position": [1.5, 1]}])"),
                "/solution/0/position: this stage is mirrored, so the base is left at x -1.5, outside its limitX "
                "[0, 2] (limits are world coordinates and are not mirrored)"},
        // The drag clamps to the limits from the first held frame: a base opening outside jumps.
        BadFile{"base opens past its default limitY", stage(R"({"kind": "base", "name": "b", "position": [0, 5]})"),
                "/platforms/0/position: 'b' opens at y 5, outside its limitY [-2, 4], so it would jump to the limit "
                "on the player's first hold; move it inside or widen limitY"},
        BadFile{"base opens past its limitX", stage(kLeftSlider),
                "/platforms/0/position: 'b' opens at x -1, outside its limitX [0, 2], so it would jump to the limit "
                "on the player's first hold; move it inside or widen limitX"},
        BadFile{"mirrored base opens past its world limitX", stage(kRightSlider, R"("reverse": true)"),
                "/platforms/0/position: 'b' opens at world x -1 (this stage is mirrored), outside its limitX [0, 2], "
                "so it would jump to the limit on the player's first hold; give it a file x within [-2, 0] (limits "
                "are world coordinates and are not mirrored)"},
        BadFile{"angled base opens past its limits",
                stage(R"({"kind": "base", "name": "b", "position": [0, 1], "rotation": -30, "movableType": )"
                      R"("MoveHorizontal", "isAngle": true, "slidePosition": [1.5, 0], "limitX": [-1, 1], )"
                      R"("limitY": [0, 0]})",
                      R"("reverse": true)"),
                "/platforms/0/slidePosition: 'b' opens at x 1.5 in its tilted parent, outside its limitX [-1, 1], so "
                "it would jump to the limit on the player's first hold; move it inside or widen limitX"},
        BadFile{"rail short of its slider's stretch",
                stage(kTrackSlider, R"("rails": [{"from": [-0.5, 1], "to": [1.5, 1]}])"),
                "/rails/0: lies under 'b', whose centre slides along x -2..1, but the rail runs along x -0.5..1.5, so "
                "the base slides off its end; draw it from [-2.5, 1] to [1.5, 1]"},
        BadFile{"mirrored stage's rail drawn over the unmirrored limits",
                stage(kTrackSlider, R"("reverse": true, "rails": [{"from": [-2.5, 1], "to": [1.5, 1]}])"),
                "/rails/0: lies under 'b', whose centre slides along x -1..2 (this stage is mirrored: the mirror "
                "image of its world limitX [-2, 1]), but the rail runs along x -2.5..1.5, so the base slides off its "
                "end; draw it from [-1.5, 1] to [2.5, 1]"},
        BadFile{"rail running far past a lift's reach",
                stage(R"({"kind": "base", "name": "b", "position": [0.5, 0], "limitY": [-1, 2]})",
                      R"("rails": [{"from": [0.5, -2], "to": [0.5, 4]}])"),
                "/rails/0: lies under 'b', whose centre slides along y -1..2, but the rail runs along y -2..4, past "
                "where the base can reach (-1.15..2.15); draw it from [0.5, -1.15] to [0.5, 2.15]"},
        BadFile{"rail short along an angled base's tilt",
                stage(kTiltedSlider, R"("rails": [{"from": [0, 0], "to": [0.8, 0.6]}])"),
                "/rails/0: lies under 'b', whose centre slides along the tilt -1..1, but the rail runs along the tilt "
                "0..1, so the base slides off its end; draw it from [-1.2, -0.9] to [1.2, 0.9]"}));

// Each of these opens its bases inside their limits and draws its rails where they run.
TEST(StageParse, BasesInsideTheirLimitsAndRailsUnderThemLoad) {
    // The counterparts of the refused position and rail cases, guarding against checks that are
    // too strict. The rail along the tilt runs exactly -1..1, so covering the centre's range is
    // enough and the overhang suggested in messages is optional. The rail from x 3 to 5 shares the
    // slider's line but not its stretch of -2..1, so it is not held to that slider. Limits of [0,
    // 0] on both axes do not confine the base at [3, 6], and a Rotate base there is not held to
    // the default limits.
    const std::vector<std::pair<const char*, std::string>> good = {
        {"plain slider inside", stage(kRightSlider)},
        // File x -1 is world x 1 once mirrored, inside [0, 2].
        {"mirrored slider inside", stage(kLeftSlider, R"("reverse": true)")},
        {"rail under the slider", stage(kTrackSlider, R"("rails": [{"from": [-2.5, 1], "to": [1.5, 1]}])")},
        {"mirrored rail under the slider",
         stage(kTrackSlider, R"("reverse": true, "rails": [{"from": [-1.5, 1], "to": [2.5, 1]}])")},
        {"rail on the line, beside the stretch", stage(kTrackSlider, R"("rails": [{"from": [3, 1], "to": [5, 1]}])")},
        {"rail along the tilt", stage(kTiltedSlider, R"("rails": [{"from": [-0.8, -0.6], "to": [0.8, 0.6]}])")},
        {"unclamped base anywhere",
         stage(R"({"kind": "base", "name": "b", "position": [3, 6], "limitX": [0, 0], "limitY": [0, 0]})")},
        {"turning base anywhere", stage(R"({"kind": "base", "name": "b", "position": [3, 6], "movableType": "Rotate"})")},
    };
    // The checks in this loop are not fatal, so one failing file does not hide the results of
    // those after it.
    for (const auto& [what, json] : good) {
        const StageFileResult r = parseStageFile("s_easy_stage3", json);
        EXPECT_TRUE(r.ok()) << what << ": " << r.error;
    }
}

// Covers both sides of the depth limit: input far beyond it must give an ordinary error, and input
// exactly at it must still be read.
TEST(StageParse, NestingBeyondTheLimitIsRefusedWithItsPath) {
    // The path of the first array over the limit. The outermost array has an empty path and each
    // level inside adds "/0", so with a limit of 32 the 33rd array sits at "/0" repeated 32 times.
    std::string deepest;
    for (size_t i = 0; i < kMaxJsonDepth; ++i) deepest += "/0";
    // Both depths must give the same message, as the fault is reported where the limit is passed,
    // not at the deepest level.
    for (size_t depth : {size_t{100000}, size_t{1000000}}) {
        const std::string arrays = std::string(depth, '[') + std::string(depth, ']');
        EXPECT_EQ(parseStageFile("s_easy_stage3", arrays).error,
                  "stage 's_easy_stage3': " + deepest + ": nested deeper than 32 arrays and objects")
            << depth << " deep";
    }
    // The same with objects, each being the value of the "platforms" key of the one around it, so
    // that the limit is shown to hold for both container types.
    std::string objects;
    for (int i = 0; i < 100000; ++i) objects += R"({"platforms": )";
    objects += "0" + std::string(100000, '}');
    const StageFileResult r = parseStageFile("s_easy_stage3", objects);
    // Only the text after the last colon is compared, which skips the stage name and the long
    // path. The 2 steps over the colon and the space after it.
    EXPECT_EQ(r.error.substr(r.error.rfind(':') + 2), "nested deeper than 32 arrays and objects");
    // Real stages nest four deep (a platform's position); a few more levels are still read.
    const std::string nested = std::string(kMaxJsonDepth, '[') + "1" + std::string(kMaxJsonDepth, ']');
    // Exactly kMaxJsonDepth arrays, one fewer than the first refused depth. This calls
    // parseJsonDocument directly because parseStageFile would refuse the text anyway, its
    // outermost value not being an object.
    EXPECT_TRUE(parseJsonDocument(nested).ok()) << parseJsonDocument(nested).error;
}

// Goes through real files for what in-memory text can't show: the stage name taken from the file
// name, and the failures of reading itself.
TEST(StageParse, LoadFromDiskNamesTheFileAndTheFault) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test processes running at the same time out of each other's
    // files.
    const fs::path dir = fs::temp_directory_path() / ("tumble_stage_parse_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path good = dir / "s_easy_stage1.json";
    // The stream is a temporary, destroyed at the end of the statement, so the text is flushed and
    // the file closed before it is loaded below. The same holds for the other files written here.
    std::ofstream(good) << stage(kBase);
    const fs::path bad = dir / "s_easy_stage2.json";
    std::ofstream(bad) << "{\n  \"start\": {\"position\": [0, 4]},\n  \"goal\": {\"position\": [0, -2]},\n}";

    StageFileResult ok = loadStageFile(good.string());
    ASSERT_TRUE(ok.ok()) << ok.error;
    // The stage name is the file name without its directory and extension.
    EXPECT_EQ(ok.def->name, "s_easy_stage1");

    StageFileResult broken = loadStageFile(bad.string());
    // rfind with a start of 0 can only match at the beginning, so this is a prefix test. It leaves
    // the rest of the JSON library's wording open.
    EXPECT_EQ(broken.error.rfind("stage 's_easy_stage2': bad JSON: parse error at line 4, column 1", 0), 0u)
        << broken.error;

    // Never created, so loading it has to fail. The message carries both the short stage name and
    // the full path that was tried.
    const std::string missing = (dir / "stage99.json").string();
    EXPECT_EQ(loadStageFile(missing).error, "stage 'stage99': cannot read " + missing + ": no such file");
    // A directory exists but can't be read as a stage, and it must get its own message, not the
    // one for a missing file.
    EXPECT_EQ(loadStageFile(dir.string()).error.find("not a regular file") != std::string::npos, true);

    const fs::path huge = dir / "stage1.json";
    // 2 << 20 is 2097152 spaces, about twice the 1048576 bytes allowed. Leading spaces are legal
    // JSON and the stage after them is valid, so the size alone is the reason for refusal.
    std::ofstream(huge) << std::string(2 << 20, ' ') << stage(kBase);
    // The size is read back from the disk, so the expected number follows the length of the text
    // that stage() makes.
    EXPECT_EQ(loadStageFile(huge.string()).error, "stage 'stage1': " + huge.string() + " is " +
                                                      std::to_string(fs::file_size(huge)) +
                                                      " bytes, more than a stage file's 1048576; is it the right file?");
    fs::remove_all(dir);
}

// Parses the example straight out of the format document, so an edit there that the parser would
// refuse fails this test.
TEST(StageParse, TheFormatReferenceExampleLoads) {
    std::ifstream in(std::string(TUMBLE_SOURCE_DIR) + "/docs/stage-format.md");
    ASSERT_TRUE(in) << "docs/stage-format.md";
    std::stringstream text;
    text << in.rdbuf();
    const std::string doc = text.str();
    const size_t example = doc.find("## Example");
    // Takes the first json block after the "## Example" heading, so that earlier snippets in the
    // document are passed over. The 8 is the length of the opening fence: three backticks, "json"
    // and the line break. Searching from open + 8 finds the closing fence instead of the opening
    // one again.
    const size_t open = doc.find("```json\n", example), close = doc.find("```", open + 8);
    ASSERT_NE(example, std::string::npos);
    ASSERT_NE(close, std::string::npos);
    StageFileResult r = parseStageFile("example", doc.substr(open + 8, close - open - 8));
    ASSERT_TRUE(r.ok()) << r.error;
    // Ties the test to the document's content: the example has to keep exactly two solution steps,
    // or this number must change with it.
    EXPECT_EQ(r.def->solution.size(), 2u);
}

}  // namespace
}  // namespace tumble
