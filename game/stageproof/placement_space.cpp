/*
 * Turns the movable bases of a stage into a list of ranges, and a point over those ranges back
 * into solution steps. placementAxes fixes the order of the axes and placementSteps reads point[a]
 * for axes[a], so a point only has meaning together with the list it was made for. The steps can
 * then be printed as JSON for the stage file.
 */
#include "game/stageproof/placement_space.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "game/stagefile/json_reader.h"

namespace tumble {

namespace {

// The room the camera shows (docs/stage-format.md), for bases that are not clamped.
constexpr vec2 kRoomX{-3.0f, 3.0f};
constexpr vec2 kRoomY{-3.0f, 6.5f};

// Adding zero turns a rounded -0 into 0, which a file would show as "-0".
float roundTo(double v, double unit) { return static_cast<float>(std::round(v / unit) * unit) + 0.0f; }

}  // namespace

std::vector<PlacementAxis> placementAxes(const StageDef& def) {
    std::vector<PlacementAxis> axes;
    for (size_t i = 0; i < def.platforms.size(); ++i) {
        const BaseDef* b = def.platforms[i].base();
        if (!b || b->movableType == BaseDef::Motion::None) continue;
        if (b->movableType == BaseDef::Motion::Rotate) {
            axes.push_back({i, PlacementAxis::Kind::Angle, -90.0f, 90.0f});
            continue;
        }
        // A limitX of [-1, 2.5] is used as it is, or becomes [-2.5, 1] when the stage is mirrored;
        // an angled base keeps its limits either way.
        vec2 x = b->clamps() ? b->limitX : kRoomX;
        vec2 y = b->clamps() ? b->limitY : kRoomY;
        // Mirrored, the base stands at -(file x) and its drag clamps that to the world limits.
        // + 0.0f turns a negated 0 into +0, so reports print "0" and not "-0".
        if (def.reverse && !b->isAngle && b->clamps()) x = vec2(-x.y, -x.x) + 0.0f;
        // An inverted range gives no axis, because std::clamp in placementSteps needs lo <= hi.
        if (!b->locksX() && x.x <= x.y) axes.push_back({i, PlacementAxis::Kind::X, x.x, x.y});
        if (!b->locksY()) axes.push_back({i, PlacementAxis::Kind::Y, y.x, y.y});
    }
    return axes;
}

std::vector<SolutionStep> placementSteps(const StageDef& def, const std::vector<PlacementAxis>& axes,
                                         const std::vector<double>& point) {
    std::vector<SolutionStep> steps;
    // Finds the platform's step or starts one from the file's own values, so the x and y axes of
    // one base share a step and a locked coordinate keeps its stored value. The reference is valid
    // only until the next push_back, so each pass of the loop below fetches it anew.
    auto stepFor = [&](size_t platform) -> SolutionStep& {
        for (SolutionStep& s : steps)
            if (s.platformIndex == platform) return s;
        const PlatformDef& p = def.platforms[platform];
        SolutionStep s;
        s.platform = p.name;
        s.platformIndex = platform;
        if (p.base()->movableType == BaseDef::Motion::Rotate) s.angle = p.rotation;
        else s.position = p.base()->isAngle ? p.base()->slidePosition : p.position;
        steps.push_back(std::move(s));
        return steps.back();
    };
    for (size_t a = 0; a < axes.size(); ++a) {
        const PlacementAxis& axis = axes[a];
        // Over [-1, 2.5], a point value of 1/3 gives about 0.1667, which is stored as 0.17.
        const double v = axis.lo + std::clamp(point[a], 0.0, 1.0) * (axis.hi - axis.lo);
        SolutionStep& s = stepFor(axis.platformIndex);
        switch (axis.kind) {
            case PlacementAxis::Kind::Angle: s.angle = roundTo(v, 0.5); break;
            // Rounding can step over a limit, as 1.237 becomes 1.24, hence the second clamp.
            // Angles need none, since -90 and 90 are themselves multiples of 0.5.
            case PlacementAxis::Kind::X: s.position->x = std::clamp(roundTo(v, 0.01), axis.lo, axis.hi); break;
            case PlacementAxis::Kind::Y: s.position->y = std::clamp(roundTo(v, 0.01), axis.lo, axis.hi); break;
        }
    }
    return steps;
}

std::string axisName(const StageDef& def, const PlacementAxis& axis) {
    const char* what = axis.kind == PlacementAxis::Kind::X ? " x" : axis.kind == PlacementAxis::Kind::Y ? " y" : " angle";
    return def.platforms[axis.platformIndex].name + what;
}

std::string solutionJson(const std::vector<SolutionStep>& steps) {
    std::string out = "[";
    for (size_t i = 0; i < steps.size(); ++i) {
        const SolutionStep& s = steps[i];
        if (i) out += ", ";
        // The JSON library writes the name so that quotes and backslashes in it are escaped.
        out += "{\"platform\": " + nlohmann::json(s.platform).dump() + ", ";
        if (s.angle) out += "\"angle\": " + formatNumber(*s.angle) + "}";
        else out += "\"position\": [" + formatNumber(s.position->x) + ", " + formatNumber(s.position->y) + "]}";
    }
    return out + "]";
}

}  // namespace tumble
