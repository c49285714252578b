#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/frame_driver.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/preferences.h"

namespace tumble {

class Log;
class PointerInput;
class Preferences;
class RecordingAudioSink;
class RecordingVibration;
class StageManager;
class StageCtrl;

/// How one attempt of a stage ended.
struct AttemptResult {
    enum class Outcome { Cleared, Failed, Undecided };
    Outcome outcome = Outcome::Undecided;
    double seconds = 0;             ///< game time from the start to the judgement (or the limit)
    std::int64_t physicsSteps = 0;  ///< fixed steps taken during the attempt
};

const char* outcomeName(AttemptResult::Outcome o);

/// A headless game: the main scene in a world with no window and no GL, on a virtual clock,
/// with doubles for the device (a memory store unless one is given, a recording vibration, a
/// recording sound output stamped with game time, a fixed local clock, a fixed random seed), physics, the pointer and the event system. What
/// the stage checker, the benchmarks and the behaviour tests play in.
class StageSession {
public:
    struct Options {
        std::vector<TemplatePtr> stages;   ///< the catalogue in play order
        int startStage = -1;               ///< a stage number to start at; -1: the stored one
        std::unique_ptr<Preferences> prefs;  ///< nullptr: a fresh memory store
        std::uint64_t seed = 1;
        int screenWidth = 1080, screenHeight = 1920;
        bool debug = false;  ///< show the debug stage buttons
        /// false: the skin screen's portrait rigs are put away at the load, their models
        /// never posed nor merged (for tools that only play stages: nothing draws here).
        bool portraits = true;
        /// Makes the physics service (nullptr: a plain PhysicsWorld); benchmarks pass one that
        /// times its steps.
        std::function<std::unique_ptr<PhysicsWorld>(World&)> makePhysics;
    };

    /// Loads the main scene and runs its first frame (the first stage is then loaded).
    /// `log` (kept, must outlive the session) receives every line; nullptr discards them.
    explicit StageSession(Options options, Log* log = nullptr);
    ~StageSession();
    StageSession(const StageSession&) = delete;
    StageSession& operator=(const StageSession&) = delete;

    World& world() { return *world_; }
    FrameDriver& driver() { return driver_; }
    StageManager& manager() const;
    /// The loaded stage's controller, or nullptr.
    StageCtrl* stage() const;
    PointerInput& pointer() const;
    Preferences& prefs() const;
    RecordingVibration& vibration() const;
    /// What the game played, and when.
    RecordingAudioSink& audio() const;

    void step(int frames = 1) { driver_.step(frames); }
    void simulate(double seconds) { driver_.simulate(seconds); }

    /// How the attempt in progress stands: Failed once the stage judged it so or the
    /// character dropped into the sea, Cleared once the stage judged it so, else Undecided.
    AttemptResult::Outcome outcome() const;

    /// Starts the loaded stage as a tap on its gate would, then plays until the stage judges
    /// the attempt, the character drops into the sea, or `limitSeconds` of game time pass.
    AttemptResult playAttempt(double limitSeconds = 40);

private:
    void putAwayPortraits();

    std::unique_ptr<Log> ownLog_;
    std::unique_ptr<World> world_;
    FrameDriver driver_;
};

}  // namespace tumble
