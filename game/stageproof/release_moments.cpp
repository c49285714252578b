#include "game/stageproof/release_moments.h"

#include <algorithm>
#include <cmath>

namespace tumble {

namespace {

constexpr double kStep = 0.1;
constexpr double kShortest = 4.0;

double halfTurn(float degreesPerSecond) {
    return degreesPerSecond == 0 ? 0 : 180.0 / std::abs(static_cast<double>(degreesPerSecond));
}

}  // namespace

double motionCycle(const StageDef& def) {
    double cycle = 0;
    for (const PlatformDef& p : def.platforms) {
        if (const auto* a = std::get_if<AutoMoveDef>(&p.kind)) {
            if (a->autoMoveType == AutoMoveDef::Pattern::Rotate) cycle = std::max(cycle, halfTurn(a->rotateSpeed));
            else if (a->moveDistance > 0) cycle = std::max(cycle, 4.0 * a->moveSpeed);
        } else if (const auto* s = std::get_if<SpinnerDef>(&p.kind)) {
            cycle = std::max(cycle, halfTurn(s->rotateSpd));
        }
    }
    return cycle;
}

std::vector<double> releaseMoments(const StageDef& def) {
    const double span = std::max(kShortest, motionCycle(def));
    // Rounded up to the next whole step, so the whole cycle is covered.
    // (A cycle read from a float is a hair over its decimal value.)
    const int steps = static_cast<int>(std::ceil(span / kStep - 1e-4));
    std::vector<double> moments;
    moments.reserve(steps + 1);
    for (int i = 0; i <= steps; ++i) moments.push_back(i * kStep);
    return moments;
}

}  // namespace tumble
