/*
 * Puts the bases of a stage clone where a list of steps says, without any dragging. Steps run in
 * order, and the first one whose platform has no PlatMovableCtrl ends the run with a message,
 * leaving the earlier steps applied.
 */
#include "game/stagefile/stage_solution.h"

#include "engine/core/game_object.h"
#include "game/mechanics/plat_movable_ctrl.h"

namespace tumble {

std::string applyStageSolution(const StageDef& def, GameObject& stageRoot) {
    return applyStageSolution(def, def.solution, stageRoot);
}

std::string applyStageSolution(const StageDef& def, const std::vector<SolutionStep>& steps, GameObject& stageRoot) {
    GameObject* platforms = stageRoot.findChild("platforms");
    if (!platforms) return "stage '" + def.name + "': " + stageRoot.path() + " has no 'platforms' child";
    for (const SolutionStep& step : steps) {
        GameObject* obj = platforms->findChild(step.platform);
        PlatMovableCtrl* base = obj ? obj->getComponent<PlatMovableCtrl>() : nullptr;
        if (!base) return "stage '" + def.name + "': " + platforms->path() + " has no base named '" + step.platform + "'";
        if (step.angle) {
            obj->transform().setLocalEulerAngles(vec3(0, 0, *step.angle));
            continue;
        }
        if (!step.position) continue;
        const vec3 current = base->getPosition();
        // An angled base takes the stored pair as it stands. Any other pair goes through the
        // container's transform, so a container at the origin with x scale -1 turns a stored x of
        // 1.5 into -1.5 before the limits apply.
        vec3 to = base->isAngle ? vec3(*step.position, current.z)
                                : platforms->transform().transformPoint(vec3(*step.position, 0));
        to.z = current.z;
        // The same locks and limits as a drag (PlatMovableCtrl::Move).
        if (base->IsVertical()) to.x = current.x;
        if (base->IsHorizontal()) to.y = current.y;
        // All-zero limits mean no clamping; without this test such a base would be forced to 0, 0.
        if (base->limitX != vec2(0) || base->limitY != vec2(0)) {
            to.x = glm::clamp(to.x, base->limitX.x, base->limitX.y);
            to.y = glm::clamp(to.y, base->limitY.x, base->limitY.y);
        }
        base->setPosition(to);
    }
    return {};
}

}  // namespace tumble
