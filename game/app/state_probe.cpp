/*
 * Builds a JSON snapshot of the running game out of the stored preferences and the live managers.
 * The keys are put in first with empty values and then filled from the outside in: preferences,
 * skin manager, stage manager, current stage. A missing link ends the walk early, so a reader gets
 * the same set of keys whatever is loaded and tells the state from which ones are still null.
 */
#include "game/app/state_probe.h"

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/characters/player_obj_ctrl.h"
#include "game/mechanics/plat_movable_ctrl.h"
#include "game/mechanics/start_gate_ctrl.h"
#include "game/skins/skin_manager.h"
#include "game/stage/stage_ctrl.h"
#include "game/stage/stage_manager.h"

namespace tumble {

namespace {

nlohmann::json screenPoint(const Camera* camera, vec3 world) {
    // Null instead of a default position lets the reader tell that there is no point to tap.
    if (!camera) return nullptr;
    vec3 p = camera->worldToScreenPoint(world);
    // Two bare numbers become a JSON array [x, y]; the depth is dropped.
    return {p.x, p.y};
}

const char* verdictName(StageVerdict v) {
    switch (v) {
        case StageVerdict::Cleared: return "cleared";
        case StageVerdict::Failed: return "failed";
        // Leaves the switch for the final return, which also catches a value outside the enum.
        case StageVerdict::Pending: break;
    }
    return "pending";
}

}  // namespace

std::string describeGameState(World& world) {
    nlohmann::json out = {{"stage", nullptr}, {"coins", nullptr},       {"storedStage", nullptr},
                          {"storedCoins", nullptr}, {"inGame", false}, {"verdict", nullptr},
                          {"bases", nlohmann::json::array()},          {"release", nullptr},
                          {"continue", nullptr}};
    if (const Preferences* prefs = world.service<Preferences>()) {
        // Asking for the key first keeps "never stored" (null) apart from a stored 0.
        if (prefs->hasKey("STAGE_CURRNET")) out["storedStage"] = prefs->getInt("STAGE_CURRNET", 0);
        if (prefs->hasKey("COIN_NUM")) out["storedCoins"] = prefs->getInt("COIN_NUM", 0);
    }
    if (SkinManager* skins = SkinManager::Instance.get()) out["coins"] = skins->coinNum;
    StageManager* manager = StageManager::Instance.get();
    if (!manager) return out.dump();
    out["stage"] = manager->crntStageID;
    const Camera* camera = manager->mainCam.get();
    if (ui::Button* next = manager->continueBtn.get(); next && next->gameObject().activeInHierarchy() && next->interactable()) {
        if (auto* rect = next->gameObject().getComponent<ui::RectTransform>()) {
            vec2 c = rect->screenRect().center();
            out["continue"] = {c.x, c.y};
        }
    }
    StageCtrl* stage = manager->crntStage.get();
    if (!stage) return out.dump();
    out["inGame"] = stage->inGame;
    out["verdict"] = verdictName(stage->verdict());
    if (GameObject* platforms = stage->platforms.get()) {
        for (size_t i = 0; i < platforms->childCount(); ++i) {
            GameObject& child = platforms->child(i);
            if (!child.getComponent<PlatMovableCtrl>()) continue;
            vec3 p = child.transform().position();
            // Pairs that start with a string become an object, while the pairs of floats inside
            // stay arrays.
            out["bases"].push_back({{"name", child.name()}, {"position", {p.x, p.y}}, {"screen", screenPoint(camera, p)}});
        }
    }
    // A stage with a start gate reports the gate; the character's root is used only without one,
    // and with neither the field stays null.
    if (StartGateCtrl* gate = stage->startGate.get())
        out["release"] = screenPoint(camera, gate->gameObject().transform().position());
    else if (PlayerObjCtrl* player = stage->player.get())
        out["release"] = screenPoint(camera, player->gameObject().transform().position());
    return out.dump();
}

}  // namespace tumble
