/*
 * Builds a world on test doubles, loads the main scene into it and plays stages by stepping
 * frames. The constructor registers the services first, then loads the scene, sets the camera's
 * size and runs one frame. After that the accessors reach into the world's services and the stage
 * manager, and playAttempt steps until outcome() gives a judgement or the time runs out.
 */
#include "game/app/stage_session.h"

#include <cassert>

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/input/event_system.h"
#include "engine/input/pointer_input.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/local_clock.h"
#include "engine/platform/log.h"
#include "engine/platform/memory_preferences.h"
#include "engine/platform/random.h"
#include "engine/platform/reachability.h"
#include "engine/platform/vibration.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_screen.h"
#include "game/content/main_scene.h"
#include "game/skins/skin_display_ctrl.h"
#include "game/skins/skin_manager.h"
#include "game/stage/stage_ctrl.h"
#include "game/stage/stage_manager.h"

namespace tumble {

namespace {

class DiscardLog : public Log {
public:
    void write(LogLevel, std::string_view) override {}
};

}  // namespace

const char* outcomeName(AttemptResult::Outcome o) {
    switch (o) {
        case AttemptResult::Outcome::Cleared: return "clear";
        case AttemptResult::Outcome::Failed: return "fail";
        case AttemptResult::Outcome::Undecided: return "undecided";
    }
    // Reached only by a value outside the enum; with no default case, compilers can warn when a
    // new outcome is not handled.
    return "?";
}

// Members are built in declaration order: the log before the world that keeps a pointer to it, and
// the world before the driver. Destruction runs the other way, so the log outlives the world.
StageSession::StageSession(Options options, Log* log)
    : ownLog_(log ? nullptr : std::make_unique<DiscardLog>()),
      world_(std::make_unique<World>(log ? log : ownLog_.get())),
      driver_(*world_) {
    World& w = *world_;
    w.addService<Preferences>(options.prefs ? std::move(options.prefs) : std::make_unique<MemoryPreferences>());
    w.addService<LocalClock>(std::make_unique<FakeLocalClock>(0));
    w.addService<Random>(std::make_unique<Random>(options.seed));
    w.addService<Vibration>(std::make_unique<RecordingVibration>());
    // The sink's clock holds a reference to the world, which stays valid because the world lives
    // on the heap and owns the audio.
    w.addService<Audio>(std::make_unique<Audio>(std::make_unique<RecordingAudioSink>([&w] { return w.time().time(); })));
    w.addService<Reachability>(std::make_unique<FakeReachability>(true));
    w.addService<PhysicsWorld>(options.makePhysics ? options.makePhysics(w) : std::make_unique<PhysicsWorld>(w));
    w.addService<PointerInput>(std::make_unique<PointerInput>());
    w.addService<EventSystem>(std::make_unique<EventSystem>(w));
    ui::screen(w).setSize(options.screenWidth, options.screenHeight);

    MainSceneContent content;
    content.stageList = std::move(options.stages);
    content.debug = options.debug;
    content.startStage = options.startStage;
    // The builder takes its own copy of the content, so it does not depend on this local variable.
    w.loadScene({"Main", [content](World& world) { buildMainScene(world, content); }});
    // With no renderer to keep it in step, the cameras learn the screen size here, before
    // the first frame reads it.
    if (Camera* cam = Camera::main(w)) cam->setScreenSize(options.screenWidth, options.screenHeight);
    // Done before the first step, so that the rigs are away before any frame runs.
    if (!options.portraits) putAwayPortraits();
    step();
}

StageSession::~StageSession() = default;

void StageSession::putAwayPortraits() {
    SkinManager* skins = SkinManager::Instance.get();
    if (!skins) return;
    // A null container ends the inner loop before its children are counted, and children without a
    // SkinDisplayCtrl are passed over.
    for (GameObject* container : {skins->displayContainer.get(), skins->animalDisplayContainer.get()})
        for (size_t i = 0; container && i < container->childCount(); ++i)
            if (auto* rig = container->child(i).getComponent<SkinDisplayCtrl>()) rig->putAway();
}

StageManager& StageSession::manager() const {
    StageManager* m = StageManager::Instance.get();
    assert(m && "the main scene has no stage manager");
    return *m;
}

StageCtrl* StageSession::stage() const { return manager().crntStage.get(); }

PointerInput& StageSession::pointer() const { return *world_->service<PointerInput>(); }
Preferences& StageSession::prefs() const { return *world_->service<Preferences>(); }
RecordingVibration& StageSession::vibration() const {
    // The cast holds because the constructor registers exactly this type; registering another
    // Vibration there would break it. audio() relies on its sink in the same way.
    return static_cast<RecordingVibration&>(*world_->service<Vibration>());
}

RecordingAudioSink& StageSession::audio() const {
    return static_cast<RecordingAudioSink&>(*world_->service<Audio>()->sink());
}

AttemptResult::Outcome StageSession::outcome() const {
    StageCtrl* s = stage();
    // Failure is tested first, so a character in the sea fails the attempt even if the stage's
    // verdict is Cleared. With no stage loaded, only the sea flag can decide.
    if (manager().isDroppedIntoSea || (s && s->verdict() == StageVerdict::Failed)) return AttemptResult::Outcome::Failed;
    if (s && s->verdict() == StageVerdict::Cleared) return AttemptResult::Outcome::Cleared;
    return AttemptResult::Outcome::Undecided;
}

AttemptResult StageSession::playAttempt(double limitSeconds) {
    AttemptResult result;
    StageManager& m = manager();
    PhysicsWorld& physics = *world_->service<PhysicsWorld>();
    // Time and step count are taken before the start and subtracted at the end, as both run on
    // across attempts: from 120 steps to 570 gives 450.
    const double start = world_->time().time();
    const auto steps0 = physics.stepCount();
    m.startStage();
    // The limit is checked before each frame, so the last one may run slightly past it; a limit of
    // 0 plays no frame and stays Undecided.
    while (world_->time().time() - start < limitSeconds) {
        step();
        result.outcome = outcome();
        if (result.outcome != AttemptResult::Outcome::Undecided) break;
    }
    result.seconds = world_->time().time() - start;
    result.physicsSteps = physics.stepCount() - steps0;
    return result;
}

}  // namespace tumble
