#pragma once

namespace tumble {

/// What the player character asks of the stage flow. The stage manager registers one as a
/// world service, `world.addService<StageLink>(...)`; the character finds it with
/// `world().service<StageLink>()` and, without one (a skin preview, a test rig), reports to
/// nobody.
class StageLink {
public:
    virtual ~StageLink() = default;
    /// The player tapped the character: release it, if the stage is waiting for that.
    virtual void startStage() = 0;
    /// Whether the pelvis lies inside the current stage's goal area; false with no stage loaded.
    virtual bool checkGoal() = 0;
    /// The character has come to rest: judge the stage (the stage ignores a repeat).
    virtual void endStage() = 0;
};

}  // namespace tumble
