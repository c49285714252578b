#pragma once
// Stage files shared by the stage file tests.

namespace tumble::test {

/// A gate stage with one of every platform kind, a rail and a solution.
inline constexpr const char* kFullStageFile = R"({
  "forceQuitTime": 25,
  "sleepDetectTime": 1.5,
  "start": {"position": [-2, 5], "gateWidth": 1.0},
  "goal": {"position": [2, -2.5], "platformSize": [1.8, 0.4], "areaSize": [1.2, 0.8], "doorX": 0.2},
  "platforms": [
    {"kind": "base", "name": "slider", "position": [0, 1], "movableType": "MoveVertical", "limitY": [-1, 3]},
    {"kind": "base", "name": "ramp", "position": [-1, 2], "rotation": 20, "movableType": "MoveHorizontal",
     "isAngle": true, "slidePosition": [0.5, 0], "limitX": [-1, 1], "limitY": [0, 0]},
    {"kind": "base", "name": "turner", "position": [1, 3], "movableType": "Rotate"},
    {"kind": "base", "name": "free", "position": [1.5, -1], "movableType": "Move"},
    {"kind": "autoMove", "position": [0, -1], "autoMoveType": "MoveSlash", "moveDistance": 0.7, "moveSpeed": 2},
    {"kind": "conveyor", "position": [-1.5, -2], "size": [2, 0.3], "DriveDirection": [-1, 0], "forcePower": 40},
    {"kind": "bouncy", "position": [1.5, 0], "power": 12, "radius": 0.3},
    {"kind": "spinner", "position": [0, 4], "size": [1.4, 0.15], "rotateSpd": -45},
    {"kind": "fixed", "name": "wall", "position": [3, 2], "size": [0.3, 4]}
  ],
  "rails": [{"from": [-1, -1], "to": [1, 1]}],
  "solution": [{"platform": "slider", "position": [0, 2.5]}, {"platform": "ramp", "position": [0.8, 0]},
               {"platform": "turner", "angle": 45}, {"platform": "free", "position": [1.2, 0.5]}]
})";

/// A cannon stage, mirrored, aiming up and to the right.
inline constexpr const char* kMirroredCannonStageFile = R"({
  "reverse": true,
  "isCannon": true,
  "start": {"position": [1.5, 5], "cannonAim": 45},
  "goal": {"position": [-2, -2]},
  "platforms": [
    {"kind": "base", "name": "free", "position": [1, 1], "movableType": "Move"},
    {"kind": "conveyor", "name": "belt", "position": [0, -1], "size": [2, 0.3], "DriveDirection": [1, 0]},
    {"kind": "fixed", "name": "ledge", "position": [-1, 3]}
  ],
  "rails": [{"from": [0.5, -1], "to": [2, 0]}],
  "solution": [{"platform": "free", "position": [1.2, 0.5]}]
})";

}  // namespace tumble::test
