#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/math.h"

namespace tumble {

// One stage file, as plain data with the defaults a file may leave out. Units are world
// units on the play plane z = 0 (x right, y up); angles are degrees about z, counter-
// clockwise as the front camera sees them. docs/stage-format.md describes every key.

/// The physics layer of the bases' tap boxes, which the stage's pick ray looks for. It
/// collides with nothing, so a tap box never pushes the character.
inline constexpr std::string_view kMovableLayer = "Movable";
/// The physics layer of the tap boxes of the start gate and the cannon (colliding with nothing).
inline constexpr std::string_view kStageTapLayer = "StageTap";
/// Layer names a stage file may list in movableLayerMask.
inline constexpr std::string_view kStageLayerNames[] = {"Default", "Player", "PlayerPelvis", "PlayerTap",
                                                       kMovableLayer, kStageTapLayer};

/// A player-movable base (PlatMovableCtrl).
struct BaseDef {
    enum class Motion { None, MoveVertical, MoveHorizontal, Move, Rotate };
    Motion movableType = Motion::MoveVertical;
    vec2 limitX{-2.2f, 2.2f};  ///< [min, max]; all four limits 0 turns clamping off
    vec2 limitY{-2.0f, 4.0f};
    /// Angled base: the platform's position and rotation place a tilted parent, and the
    /// base slides as its child (`dodaiTrn`), in the parent's coordinates, from slidePosition.
    /// Limits and solution positions of an angled base are in those coordinates.
    bool isAngle = false;
    vec2 slidePosition{0, 0};

    bool locksX() const { return movableType == Motion::None || movableType == Motion::MoveVertical; }
    bool locksY() const { return movableType == Motion::None || movableType == Motion::MoveHorizontal; }
    bool clamps() const { return limitX != vec2(0) || limitY != vec2(0); }
};

/// A platform that moves by itself (PlatAutoMoveCtrl).
struct AutoMoveDef {
    /// The shortest leg, seconds: shorter ones would make the loop run many cycles a frame.
    static constexpr float kShortestLeg = 0.1f;
    enum class Pattern { MoveVertical, MoveHorizontal, MoveSlash, MoveBackSlash, Rotate };
    Pattern autoMoveType = Pattern::MoveVertical;
    float moveDistance = 0.5f;  ///< excursion each side of the rest position, >= 0
    float moveSpeed = 1.0f;     ///< seconds per leg, >= kShortestLeg
    float rotateSpeed = 20.0f;  ///< degrees per second
    bool reverse = false;
};

/// A conveyor belt (ConveyorCtrl).
struct ConveyorDef {
    float TargetDriveSpeed = 3.0f;
    vec3 DriveDirection{1, 0, 0};  ///< world direction, not zero; normalised by the belt
    float forcePower = 50.0f;      ///< >= 0
    bool IsOn = true;
};

/// A bouncy object (BouncyObjCtrl): a ball of `radius`, or a pad of the platform's size.
struct BouncyDef {
    enum class Shape { Ball, Pad };
    float power = 10.0f;  ///< >= 0
    Shape shape = Shape::Ball;
    float radius = 0.4f;  ///< ball only, > 0
};

/// A bar turning about its own centre (ObjectRotater).
struct SpinnerDef {
    float rotateSpd = 10.0f;  ///< degrees per second
};

/// A platform that does nothing: a floor, a ledge, a wall.
struct FixedDef {};

/// One child of the stage's `platforms` container.
struct PlatformDef {
    std::string name;       ///< unique in the stage; default "<kind><index>"
    vec2 position{0, 0};
    float rotation = 0;     ///< degrees
    vec2 size{1.6f, 0.3f};  ///< width, height, > 0
    float depth = 1.0f;     ///< extent along z, > 0
    std::variant<FixedDef, BaseDef, AutoMoveDef, ConveyorDef, BouncyDef, SpinnerDef> kind;

    const BaseDef* base() const { return std::get_if<BaseDef>(&kind); }
    /// "fixed", "base", "autoMove", "conveyor", "bouncy" or "spinner".
    std::string_view kindName() const;
};

/// "_Start": where the character stands, in a start gate or over a cannon.
struct StartDef {
    vec2 position{0, 0};
    float gateWidth = 1.2f;  ///< inner width of the gate (gate stages), > 0
    float cannonAim = 90;    ///< direction the cannon shoots (cannon stages), degrees from +x
};

/// "_Goal": the point on the goal platform's top under the door. The platform lies below
/// the point, the goal area above it, the door behind it (at z 2, where the character walks).
struct GoalDef {
    vec2 position{0, 0};
    vec2 platformSize{2.0f, 0.3f};  ///< > 0
    vec2 areaSize{1.6f, 1.0f};      ///< > 0
    float doorX = 0;                ///< door's x beside the goal point
};

/// A rail drawn between two points ("_Rails" child).
struct RailDef {
    vec2 from{0, 0};
    vec2 to{0, 0};
};

/// Where one base is left in the stored solution: a position for a sliding base (world,
/// or the parent's coordinates for an angled base), a z angle for a turning base.
struct SolutionStep {
    std::string platform;
    size_t platformIndex = 0;  ///< into StageDef::platforms, filled by the parser
    std::optional<vec2> position;
    std::optional<float> angle;
};

struct StageDef {
    std::string name;
    bool reverse = false;
    bool isCannon = false;
    float forceQuitTime = 30.0f;   ///< seconds, > 0
    float sleepDetectTime = 1.0f;  ///< seconds, >= 0 (0: the first rest ends the stage)
    std::vector<std::string> movableLayerMask{std::string(kMovableLayer)};
    StartDef start;
    GoalDef goal;
    std::vector<PlatformDef> platforms;
    std::vector<RailDef> rails;
    std::vector<SolutionStep> solution;

    /// Index of the platform with this name, or -1.
    int platformIndex(std::string_view platformName) const;
};

}  // namespace tumble
