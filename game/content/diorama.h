#pragma once
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/color.h"

namespace tumble {

class Camera;
class GameObject;
class Light;
class Material;
class MeshRenderer;
class World;

// The play view: the main camera sits on a rig at the origin, this far in front of the
// play plane z = 0 and this high, looking along +z.
inline constexpr float kPlayCameraDistance = 87;
inline constexpr float kPlayCameraHeight = 1.4f;
/// Half the width of the play plane that a 9:16 screen shows.
inline constexpr float kPlayHalfWidth = 3.35f;
inline constexpr float kPlayAspect = 9.0f / 16.0f;

/// Vertical field of view (degrees) of the play camera: the one that shows the play plane
/// from x -kPlayHalfWidth to +kPlayHalfWidth on a 9:16 screen from kPlayCameraDistance.
float playCameraFieldOfView();

/// The room's colours that no theme changes. The walls, ceiling and sea start in theme 0
/// (visualPatterns()), which the stage manager replaces with the current theme.
struct DioramaLook {
    Color partition;    ///< the mid wall
    Color partitionRail;
    Color backdrop;     ///< camera clear colour: the deep water below the room
};
const DioramaLook& defaultDioramaLook();

/// Handles to what the stage flow recolours, moves and hides.
struct Diorama {
    Ref<GameObject> cameraRig;  ///< "CameraRig" at the origin
    Ref<Camera> camera;         ///< "CameraRig/Main Camera" at local (0, 1.4, -87)
    Ref<Light> light;
    Ref<MeshRenderer> background;         ///< the back wall
    std::vector<Ref<MeshRenderer>> walls;  ///< left, right
    std::shared_ptr<Material> ceiling, seaWater, seaBottom;
    Ref<GameObject> seaWaterObj;  ///< the water volume (hidden in themes without a sea)
    Ref<GameObject> midWall;      ///< the partition in front of the goal side's back
    Ref<GameObject> seaTrigger;   ///< "SeaTrigger": the catch volume below the stage
};

/// Builds the room the stages are played in, as top-level objects: "CameraRig" with the
/// main camera, "Room" (back wall, side walls, ceiling, sea water, sea bottom, mid wall),
/// "Sun" (the light with its soft shadow and the ambient light) and "SeaTrigger" (a trigger
/// box under the water line, 80 units wide and deep, carrying the sea trigger component). The
/// room is open to the front and leaves the play area (x -3..3, y -3..6 at z = 0) clear;
/// the back wall stands far enough behind (z 2.6) for the character to walk to z = 2.
/// Needs a PhysicsWorld service for the trigger.
Diorama buildDiorama(World& world);

}  // namespace tumble
