#pragma once
// A headless physics world with a character template, a recording stage link and helpers
// for the character tests.
#include <memory>

#include "engine/core/template.h"
#include "engine/input/pointer_event.h"
#include "game/characters/player_obj_ctrl.h"
#include "game/characters/stage_link.h"
#include "game/content/character_builder.h"
#include "tests/support/physics_world.h"

namespace tumble::test {

/// Records what the character asks of the stage; `goal` is the answer to checkGoal.
struct RecordingStage : StageLink {
    bool goal = false;
    int starts = 0, goalChecks = 0, ends = 0;
    void startStage() override { ++starts; }
    bool checkGoal() override {
        ++goalChecks;
        return goal;
    }
    void endStage() override { ++ends; }
};

/// The default look's template, built once for every test.
inline const Template& characterTemplate() {
    static const TemplatePtr tpl = buildCharacterTemplate(defaultCharacterLook());
    return *tpl;
}

struct CharacterWorld : PhysicsTestWorld {
    RecordingStage& stage = addStage();

    PlayerObjCtrl& spawn(vec3 position = vec3(0), quat rotation = identityRotation()) {
        GameObject& o = world.instantiate(characterTemplate(), nullptr, position, rotation);
        return *o.getComponent<PlayerObjCtrl>();
    }

private:
    RecordingStage& addStage() {
        auto s = std::make_unique<RecordingStage>();
        RecordingStage& ref = *s;
        world.addService<StageLink>(std::move(s));
        return ref;
    }
};

}  // namespace tumble::test
