/*
 * Turns the JSON text of one stage into a StageDef, or into a single error message that names the
 * stage and the place in the document. loadStageFile reads the file and hands its text to
 * parseStageFile, which parses the JSON and runs a fresh StageParser over it. The parser fills one
 * definition section by section, and later sections are checked against earlier ones: rails and
 * solution steps against the platforms, and platforms against the mirroring flag. The first fault
 * is the one reported, and a definition is returned only when there is none.
 */
#include "game/stagefile/stage_parse.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/stagefile/base_travel.h"
#include "game/stagefile/json_document.h"
#include "game/stagefile/json_reader.h"

namespace tumble {

using nlohmann::json;

namespace {

// The order is fixed by the case numbers in readPlatform, which switches on the index into this
// list; default names also take their text from here.
const std::initializer_list<std::string_view> kKinds = {"fixed", "base", "autoMove", "conveyor", "bouncy", "spinner"};
// Same order as BaseDef::Motion, because readBase casts the index straight to the enum.
const std::initializer_list<std::string_view> kMovableTypes = {"None", "MoveVertical", "MoveHorizontal", "Move",
                                                                   "Rotate"};
// Same order as AutoMoveDef::Pattern, for the cast in readAutoMove.
const std::initializer_list<std::string_view> kAutoMoveTypes = {"MoveVertical", "MoveHorizontal", "MoveSlash",
                                                                    "MoveBackSlash", "Rotate"};
// Same order as BouncyDef::Shape, for the cast in readBouncy.
const std::initializer_list<std::string_view> kBouncyShapes = {"ball", "pad"};
// Honest stage files are a few kilobytes; a stray huge file is not read into memory whole.
constexpr std::uintmax_t kMaxStageFileBytes = 1 << 20;
// Solution positions are compared with the base's own after a float round trip.
constexpr float kLockTolerance = 1e-4f;
// A rail is under a base when both its ends lie this close to the line the base slides on.
constexpr float kOnTrack = 0.05f;
// How far a drawn rail may miss the base's stretch at an end (hand-placed ends).
constexpr float kRailSlack = 0.05f;
// How far a rail may run on past where the base's box can reach before it misleads.
constexpr float kRailOverrun = 0.25f;
// The length a suggested rail runs past the centre's stretch, as the shipped stages draw it.
constexpr float kRailMargin = 0.5f;

std::string inQuotes(std::string_view s) { return "'" + std::string(s) + "'"; }

std::string intervalText(vec2 v) { return "[" + formatNumber(v.x) + ", " + formatNumber(v.y) + "]"; }

// The file x range whose mirror image lies within world limits (adding 0 prints -0 as 0).
vec2 mirroredLimits(vec2 limits) { return vec2(-limits.y, -limits.x) + 0.0f; }

// Serves one document: run moves the finished definition out, so a second run on the same object
// would start from a moved-from def_.
class StageParser {
public:
    // The stage's name comes from the caller, not from the document, and it is also the name that
    // error messages show.
    explicit StageParser(std::string_view name) { def_.name = std::string(name); }

    // The order of reading matters. isCannon must be known before readStart chooses its keys,
    // reverse before the limit checks, and platforms must be complete before rails and solution
    // steps look them up.
    StageFileResult run(const json& doc) {
        JsonObjectReader root(doc, "", fault_);
        root.boolean("reverse", def_.reverse);
        root.boolean("isCannon", def_.isCannon);
        root.number("forceQuitTime", def_.forceQuitTime, NumberRange::Positive);
        root.number("sleepDetectTime", def_.sleepDetectTime, NumberRange::NonNegative);
        if (const json* mask = root.array("movableLayerMask")) readLayerMask(*mask);
        if (root.require("start"))
            if (const json* s = root.object("start")) readStart(*s);
        if (root.require("goal"))
            if (const json* g = root.object("goal")) readGoal(*g);
        // Stopping at the first fault keeps a platform's index in def_.platforms equal to its
        // index in the file, which checkName uses to point at an earlier platform.
        if (const json* list = root.array("platforms"))
            for (size_t i = 0; i < list->size() && !fault_.any(); ++i) readPlatform((*list)[i], i);
        if (const json* list = root.array("rails"))
            for (size_t i = 0; i < list->size() && !fault_.any(); ++i) readRail((*list)[i], i);
        if (const json* list = root.array("solution"))
            for (size_t i = 0; i < list->size() && !fault_.any(); ++i) readStep((*list)[i], i);
        root.finish("a stage");
        // Runs last because it needs both the mask and the full list of platforms.
        checkLayerMaskReachesBases();

        StageFileResult result;
        // The message reads like "stage 'lift': /movableLayerMask: leaves out ...", with the place
        // in the document between the stage and the reason.
        if (fault_.any())
            result.error = "stage " + inQuotes(def_.name) + ": " + fault_.path + ": " + fault_.message;
        else
            result.def = std::move(def_);
        return result;
    }

private:
    // Keeps the first fault and drops later ones, so a follow-on problem cannot hide its cause.
    void fail(const std::string& path, std::string message) {
        if (fault_.any()) return;
        fault_.path = path;
        fault_.message = std::move(message);
    }

    void readLayerMask(const json& mask) {
        // A mask in the file replaces the default instead of adding to it. An empty list therefore
        // leaves no layers, which checkLayerMaskReachesBases refuses if the stage has a base the
        // player can move.
        def_.movableLayerMask.clear();
        for (size_t i = 0; i < mask.size(); ++i) {
            const std::string path = jsonPath("/movableLayerMask", i);
            std::string known;
            for (std::string_view n : kStageLayerNames) known += (known.empty() ? "\"" : ", \"") + std::string(n) + "\"";
            if (!mask[i].is_string()) return fail(path, "expected a layer name, one of " + known);
            const std::string layer = mask[i].get<std::string>();
            if (std::find(std::begin(kStageLayerNames), std::end(kStageLayerNames), layer) == std::end(kStageLayerNames))
                return fail(path, "unknown layer \"" + layer + "\"; expected one of " + known);
            def_.movableLayerMask.push_back(layer);
        }
    }

    // None bases do not count, so a stage without movable bases may leave the layer out.
    void checkLayerMaskReachesBases() {
        if (fault_.any()) return;
        const bool pickable = std::any_of(def_.platforms.begin(), def_.platforms.end(), [](const PlatformDef& p) {
            return p.base() && p.base()->movableType != BaseDef::Motion::None;
        });
        const auto& m = def_.movableLayerMask;
        if (pickable && std::find(m.begin(), m.end(), kMovableLayer) == m.end())
            fail("/movableLayerMask", "leaves out \"" + std::string(kMovableLayer) +
                                          "\", the layer of the bases' tap boxes, so no base could be picked");
    }

    void readStart(const json& value) {
        JsonObjectReader r(value, "/start", fault_);
        if (r.require("position")) r.vector2("position", def_.start.position);
        // Only the key that suits the stage type is read; the other field keeps its default, such
        // as a gateWidth of 1.2 in a cannon stage.
        if (def_.isCannon) {
            r.number("cannonAim", def_.start.cannonAim);
            r.finish("the start of a cannon stage");
        } else {
            r.number("gateWidth", def_.start.gateWidth, NumberRange::Positive);
            r.finish("the start of a gate stage");
        }
    }

    void readGoal(const json& value) {
        JsonObjectReader r(value, "/goal", fault_);
        if (r.require("position")) r.vector2("position", def_.goal.position);
        r.vector2("platformSize", def_.goal.platformSize, NumberRange::Positive);
        r.vector2("areaSize", def_.goal.areaSize, NumberRange::Positive);
        r.number("doorX", def_.goal.doorX);
        r.finish("the goal");
    }

    // The kind is read first because it decides which other keys are read and what the default
    // name is. The platform joins def_ only after its own checks pass.
    void readPlatform(const json& value, size_t index) {
        const std::string path = jsonPath("/platforms", index);
        JsonObjectReader r(value, path, fault_);
        if (!r.require("kind")) return;
        const int kind = r.choice("kind", kKinds);
        if (kind < 0) return;
        PlatformDef p;
        // A base at index 2 is called "base2" unless the file names it.
        p.name = std::string(std::data(kKinds)[kind]) + std::to_string(index);
        const bool named = r.has("name");
        r.string("name", p.name);
        if (r.require("position")) r.vector2("position", p.position);
        r.number("rotation", p.rotation);
        // A ball takes its extent from `radius`, so size and depth are not read for it and keep
        // their defaults.
        bool sized = true;
        switch (kind) {
            case 0: p.kind = FixedDef{}; break;
            case 1: p.kind = readBase(r); break;
            case 2: p.kind = readAutoMove(r); break;
            case 3: p.kind = readConveyor(r); break;
            case 4: {
                BouncyDef b = readBouncy(r);
                sized = b.shape == BouncyDef::Shape::Pad;
                p.kind = b;
                break;
            }
            default: p.kind = readSpinner(r); break;
        }
        if (sized) {
            r.vector2("size", p.size, NumberRange::Positive);
            r.number("depth", p.depth, NumberRange::Positive);
        }
        r.finish("a " + inQuotes(p.kindName()) + " platform" + (sized ? "" : " shaped as a ball"));
        // The checks below would otherwise judge values that were only partly read.
        if (fault_.any()) return;
        // Must come before the push_back, or the platform would find its own name and count as a
        // duplicate.
        checkName(p.name, named ? jsonPath(path, "name") : path, named);
        if (!fault_.any()) checkOpensInsideLimits(p, path);
        def_.platforms.push_back(std::move(p));
    }

    // The drag clamps both coordinates to the limits from the first held frame, so a base
    // that opens outside them jumps there the moment the player touches it.
    void checkOpensInsideLimits(const PlatformDef& p, const std::string& path) {
        // Only bases that slide and clamp are checked. Both axes are tested even when the base
        // moves along one: a MoveVertical base still has to open within limitX. A position exactly
        // on a limit is accepted.
        const BaseDef* b = p.base();
        if (!b || !b->clamps() || b->movableType == BaseDef::Motion::None ||
            b->movableType == BaseDef::Motion::Rotate)
            return;
        const vec2 at = baseOpening(def_, p);
        const std::string where = jsonPath(path, b->isAngle ? "slidePosition" : "position");
        const std::string jump = ", so it would jump to the limit on the player's first hold; ";
        const std::string frame = b->isAngle ? " in its tilted parent" : "";
        if (at.x < b->limitX.x || at.x > b->limitX.y) {
            // With limitX [-1, 2] in a mirrored stage, a base at file x 1.5 opens at world x -1.5
            // and is refused; the message offers the file range [-2, 1]. Angled bases are left out
            // because their limits are in the parent's coordinates.
            if (def_.reverse && !b->isAngle)
                return fail(where, inQuotes(p.name) + " opens at world x " + formatNumber(at.x) +
                                       " (this stage is mirrored), outside its limitX " + intervalText(b->limitX) +
                                       jump + "give it a file x within " + intervalText(mirroredLimits(b->limitX)) +
                                       " (limits are world coordinates and are not mirrored)");
            return fail(where, inQuotes(p.name) + " opens at x " + formatNumber(at.x) + frame +
                                   ", outside its limitX " + intervalText(b->limitX) + jump +
                                   "move it inside or widen limitX");
        }
        if (at.y < b->limitY.x || at.y > b->limitY.y)
            return fail(where, inQuotes(p.name) + " opens at y " + formatNumber(at.y) + frame +
                                   ", outside its limitY " + intervalText(b->limitY) + jump +
                                   "move it inside or widen limitY");
    }

    // Names must be unique because solution steps find their platform by name. Default names can
    // clash too: if platform 0 is named "fixed1", an unnamed fixed platform at index 1 collides
    // with it, and `named` selects the wording for that case.
    void checkName(const std::string& name, const std::string& path, bool named) {
        if (name.empty()) return fail(path, "a platform's name must not be empty");
        if (name.find('/') != std::string::npos) return fail(path, inQuotes(name) + ": a name must not contain '/'");
        const int other = def_.platformIndex(name);
        if (other < 0) return;
        const std::string where = jsonPath("/platforms", static_cast<size_t>(other));
        fail(path, named ? inQuotes(name) + " is already the name of " + where
                         : "the default name " + inQuotes(name) + " is taken by " + where + "; give this platform a name");
    }

    BaseDef readBase(JsonObjectReader& r) {
        BaseDef b;
        const int type = r.choice("movableType", kMovableTypes);
        // A negative index means no usable choice was read, so the default MoveVertical stays.
        if (type >= 0) b.movableType = static_cast<BaseDef::Motion>(type);
        r.interval("limitX", b.limitX);
        r.interval("limitY", b.limitY);
        r.boolean("isAngle", b.isAngle);
        // isAngle has to be read before this line, since slidePosition is only looked for on an
        // angled base.
        if (b.isAngle) r.vector2("slidePosition", b.slidePosition);
        return b;
    }

    AutoMoveDef readAutoMove(JsonObjectReader& r) {
        AutoMoveDef a;
        const int type = r.choice("autoMoveType", kAutoMoveTypes);
        if (type >= 0) a.autoMoveType = static_cast<AutoMoveDef::Pattern>(type);
        r.number("moveDistance", a.moveDistance, NumberRange::NonNegative);
        // moveSpeed is a time per leg, not a velocity, so this lower bound of 0.1 seconds limits
        // how fast the platform can cycle.
        r.numberAtLeast("moveSpeed", a.moveSpeed, AutoMoveDef::kShortestLeg);
        r.number("rotateSpeed", a.rotateSpeed);
        r.boolean("reverse", a.reverse);
        return a;
    }

    ConveyorDef readConveyor(JsonObjectReader& r) {
        ConveyorDef c;
        r.number("TargetDriveSpeed", c.TargetDriveSpeed);
        r.vector3("DriveDirection", c.DriveDirection);
        // The belt normalises this direction, which a zero vector does not allow. The test is
        // skipped after a failed read so that it judges only a value that was really read.
        if (!r.failed() && c.DriveDirection == vec3(0)) r.fail("DriveDirection", "must not be [0, 0, 0]");
        r.number("forcePower", c.forcePower, NumberRange::NonNegative);
        r.boolean("IsOn", c.IsOn);
        return c;
    }

    BouncyDef readBouncy(JsonObjectReader& r) {
        BouncyDef b;
        r.number("power", b.power, NumberRange::NonNegative);
        const int shape = r.choice("shape", kBouncyShapes);
        if (shape >= 0) b.shape = static_cast<BouncyDef::Shape>(shape);
        // The shape must be known by now: a ball reads a radius here, while a pad gets its size
        // and depth in readPlatform.
        if (b.shape == BouncyDef::Shape::Ball) r.number("radius", b.radius, NumberRange::Positive);
        return b;
    }

    SpinnerDef readSpinner(JsonObjectReader& r) {
        SpinnerDef s;
        r.number("rotateSpd", s.rotateSpd);
        return s;
    }

    void readRail(const json& value, size_t index) {
        JsonObjectReader r(value, jsonPath("/rails", index), fault_);
        RailDef rail;
        if (r.require("from")) r.vector2("from", rail.from);
        if (r.require("to")) r.vector2("to", rail.to);
        r.finish("a rail");
        if (!fault_.any() && rail.from == rail.to) r.fail("to", "a rail's ends must differ");
        // Compares the rail with platforms already stored, which is why run reads rails after
        // them.
        if (!fault_.any()) checkRailFollowsItsBase(rail, jsonPath("/rails", index));
        if (!fault_.any()) def_.rails.push_back(rail);
    }

    // A rail drawn on a sliding base's line shows the player where the base runs, so it must
    // span the centre's whole stretch and stop near where the box's ends can reach. Limits are
    // world coordinates while rails mirror with the stage, which is how the two drift apart.
    void checkRailFollowsItsBase(const RailDef& rail, const std::string& path) {
        // A rail that lies on no base's track passes as plain decoration; the first base it
        // misrepresents ends the search with a fault.
        for (const PlatformDef& p : def_.platforms) {
            const std::optional<SlideTrack> t = slideTrack(def_, p);
            if (!t) continue;
            // The track's direction turned a quarter turn, (1, 0) becoming (0, 1). The dot product
            // of a rail end with it tells how far that end lies off the track's line.
            const vec2 side{-t->direction.y, t->direction.x};
            const vec2 a = rail.from - t->origin, b = rail.to - t->origin;
            if (std::abs(glm::dot(a, side)) > kOnTrack || std::abs(glm::dot(b, side)) > kOnTrack) continue;
            // Taking the smaller and larger value lets a rail be drawn from either end.
            const float lo = std::min(glm::dot(a, t->direction), glm::dot(b, t->direction));
            const float hi = std::max(glm::dot(a, t->direction), glm::dot(b, t->direction));
            // `lo` and `hi` bound the base's centre, while `reach` extends that stretch to where
            // its box can get. With a centre range of -2..2 and a reach of 0.8, the box covers
            // -2.8..2.8. A rail from -2.5 to 2.5 passes, one ending at 1.5 stops short of the 1.95
            // needed, and one ending at 3.1 exceeds the 3.05 allowed.
            const float reachLo = t->lo - t->reach, reachHi = t->hi + t->reach;
            if (hi < reachLo || lo > reachHi) continue;  // on the line but beside the base's stretch
            const bool covers = lo <= t->lo + kRailSlack && hi >= t->hi - kRailSlack;
            const bool overruns = lo < reachLo - kRailOverrun || hi > reachHi + kRailOverrun;
            if (covers && !overruns) continue;
            const std::string along = " along " + std::string(t->axisName) + " ";
            // Mirroring only flips x, so the extra explanation is left out for a vertical track,
            // and for an angled base, whose limits are not world coordinates.
            const bool mirrored = def_.reverse && !p.base()->isAngle && t->direction.x != 0;
            // Capped at the reach so that the suggested rail never runs past where the box can
            // get: with a reach of 0.3 the margin is 0.3, not 0.5.
            const float margin = std::min(kRailMargin, t->reach);
            // Turns a distance along the track back into a point, rounded to two decimals so it
            // can be copied into the file.
            auto point = [&](float s) {
                const vec2 q = t->origin + t->direction * s;
                return "[" + formatNumber(std::round(q.x * 100) / 100) + ", " + formatNumber(std::round(q.y * 100) / 100) + "]";
            };
            return fail(path, "lies under " + inQuotes(p.name) + ", whose centre slides" + along +
                                  formatNumber(t->lo) + ".." + formatNumber(t->hi) +
                                  (mirrored ? " (this stage is mirrored: the mirror image of its world limitX " +
                                                  intervalText(p.base()->limitX) + ")"
                                            : "") +
                                  ", but the rail runs" + along + formatNumber(lo) + ".." + formatNumber(hi) +
                                  (covers ? ", past where the base can reach (" + formatNumber(reachLo) + ".." +
                                                formatNumber(reachHi) + ")"
                                          : ", so the base slides off its end") +
                                  "; draw it from " + point(t->lo - margin) + " to " + point(t->hi + margin));
        }
    }

    // The platform is looked up before anything else because its movable type decides whether the
    // step holds an angle or a position. Fixed, self-moving and None platforms are refused, since
    // the player cannot move them.
    void readStep(const json& value, size_t index) {
        const std::string path = jsonPath("/solution", index);
        JsonObjectReader r(value, path, fault_);
        SolutionStep step;
        if (!r.require("platform")) return;
        r.string("platform", step.platform);
        if (fault_.any()) return;
        const std::string namePath = jsonPath(path, "platform");
        const int found = def_.platformIndex(step.platform);
        if (found < 0) return fail(namePath, "no platform named " + inQuotes(step.platform));
        const PlatformDef& p = def_.platforms[found];
        const BaseDef* base = p.base();
        if (!base) return fail(namePath, inQuotes(step.platform) + " is a " + inQuotes(p.kindName()) +
                                             " platform; only bases are moved by the player");
        if (base->movableType == BaseDef::Motion::None)
            return fail(namePath, inQuotes(step.platform) + " is a None base, which the player cannot move");
        // A base may have one step at most, so two steps cannot give it different resting places.
        for (size_t i = 0; i < def_.solution.size(); ++i)
            if (def_.solution[i].platform == step.platform)
                return fail(namePath, inQuotes(step.platform) + " is already placed by " + jsonPath("/solution", i));
        step.platformIndex = static_cast<size_t>(found);

        // A turning base may be left at any angle, so there is no reach check on this branch.
        if (base->movableType == BaseDef::Motion::Rotate) {
            float angle = 0;
            if (r.require("angle")) r.number("angle", angle);
            step.angle = angle;
            r.finish("the step of a Rotate base");
        } else {
            vec2 pos{0};
            if (r.require("position")) r.vector2("position", pos);
            step.position = pos;
            r.finish("the step of a sliding base");
            // Needs a position that was read without a fault, and runs before the step is stored.
            if (!fault_.any()) checkReachable(*base, p, pos, jsonPath(path, "position"));
        }
        if (!fault_.any()) def_.solution.push_back(std::move(step));
    }

    // A stored solution must be a place the player's drag can leave the base at.
    void checkReachable(const BaseDef& b, const PlatformDef& p, vec2 pos, const std::string& path) {
        // Both values are file coordinates, or both are parent coordinates for an angled base, so
        // the lock tests below compare like with like and need no mirroring.
        const vec2 start = b.isAngle ? b.slidePosition : p.position;
        // Two names are enough: readStep has turned away None and Rotate bases, and a Move base
        // locks neither axis, so its type is never printed.
        const char* type = b.movableType == BaseDef::Motion::MoveVertical ? "MoveVertical" : "MoveHorizontal";
        if (b.locksX() && std::abs(pos.x - start.x) > kLockTolerance)
            return fail(path, "x " + formatNumber(pos.x) + " differs from the base's x " + formatNumber(start.x) +
                                  ", which a " + type + " base keeps");
        if (b.locksY() && std::abs(pos.y - start.y) > kLockTolerance)
            return fail(path, "y " + formatNumber(pos.y) + " differs from the base's y " + formatNumber(start.y) +
                                  ", which a " + type + " base keeps");
        // With all four limits at 0 the base is unbounded, and only the axis locks above apply.
        if (!b.clamps()) return;
        // A mirrored stage shows a base at -x and clamps it to the world limits: there the
        // file's x is reachable when its mirror image is within them.
        if (def_.reverse && !b.isAngle) {
            // With limitX [-1, 2], a file x of -1.5 is left at world 1.5 and accepted, while a
            // file x of 1.5 is left at -1.5 and refused.
            if (-pos.x < b.limitX.x || -pos.x > b.limitX.y)
                return fail(path, "this stage is mirrored, so the base is left at x " + formatNumber(-pos.x) +
                                      ", outside its limitX " + intervalText(b.limitX) +
                                      " (limits are world coordinates and are not mirrored)");
        } else if (pos.x < b.limitX.x || pos.x > b.limitX.y) {
            return fail(path, "x " + formatNumber(pos.x) + " lies outside the base's limitX " + intervalText(b.limitX));
        }
        // Mirroring leaves y alone, so one test serves both kinds of stage.
        if (pos.y < b.limitY.x || pos.y > b.limitY.y)
            return fail(path, "y " + formatNumber(pos.y) + " lies outside the base's limitY " + intervalText(b.limitY));
    }

    // Filled as the sections are read and consulted by later checks, so during a run it holds only
    // what has been accepted so far.
    StageDef def_;
    // Shared by every JsonObjectReader and by fail, so a fault found anywhere stops the loops in
    // run.
    JsonFault fault_;
};

}  // namespace

// Text that is not valid JSON is reported here with the document's own error; only a parsed
// document reaches StageParser.
StageFileResult parseStageFile(std::string_view name, std::string_view jsonText) {
    JsonDocument doc = parseJsonDocument(jsonText);
    if (!doc.ok()) {
        StageFileResult r;
        r.error = "stage " + inQuotes(name) + ": " + doc.error;
        return r;
    }
    return StageParser(name).run(doc.value);
}

StageFileResult loadStageFile(const std::string& path) {
    namespace fs = std::filesystem;
    // The stage is named after its file: "stages/lift.json" gives "lift".
    const std::string name = fs::path(path).stem().string();
    StageFileResult r;
    std::error_code ec;
    // The error_code overloads report trouble through `ec` instead of throwing, so a bad path ends
    // as an error in the result.
    if (!fs::is_regular_file(path, ec)) {
        r.error = "stage " + inQuotes(name) + ": cannot read " + path + ": " +
                  (fs::exists(path, ec) ? "not a regular file" : "no such file");
        return r;
    }
    // Checked before reading so that an oversized file never enters memory; exactly 1048576 bytes
    // still passes. If the size cannot be found, the check is skipped and opening the file
    // decides.
    if (const std::uintmax_t bytes = fs::file_size(path, ec); !ec && bytes > kMaxStageFileBytes) {
        r.error = "stage " + inQuotes(name) + ": " + path + " is " + std::to_string(bytes) +
                  " bytes, more than a stage file's " + std::to_string(kMaxStageFileBytes) + "; is it the right file?";
        return r;
    }
    // Binary mode hands the bytes to the parser unchanged, without line-ending translation.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // For an empty file this sets the fail state on `text`, not on `in`, so the empty text goes on
    // to parseStageFile instead of being reported as a permissions problem.
    if (in.is_open()) text << in.rdbuf();
    if (!in.is_open() || in.bad()) {
        r.error = "stage " + inQuotes(name) + ": cannot read " + path + "; check its permissions";
        return r;
    }
    return parseStageFile(name, text.str());
}

}  // namespace tumble
