#pragma once
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "tests/support/physics_world.h"

namespace tumble::test {

/// A physics test world seen by the game's main camera: at z = -87 looking along +z with a
/// narrow field of view, on a 540 x 960 portrait screen.
struct MechanicsWorld : PhysicsTestWorld {
    Camera& cam = makeCamera();

    /// The screen point (pixels, y up) where the camera shows a world point.
    vec3 screenOf(vec3 worldPoint) const {
        vec3 s = cam.worldToScreenPoint(worldPoint);
        return vec3(s.x, s.y, 0);
    }
    /// The angle on screen (degrees, counter-clockwise from screen right) of the direction
    /// `localDir` of `t` as drawn, mirroring of its parents included.
    float screenAngleOf(const Transform& t, vec3 localDir) const {
        const mat4& m = t.localToWorldMatrix();
        vec3 a = screenOf(vec3(m * vec4(0, 0, 0, 1))), b = screenOf(vec3(m * vec4(localDir, 1)));
        return std::atan2(b.y - a.y, b.x - a.x) * 57.29578f;
    }

private:
    Camera& makeCamera() {
        GameObject& o = world.createObject("Main Camera");
        o.transform().setPosition(vec3(0, 1.4f, -87));
        Camera& c = o.addComponent<Camera>();
        c.setFieldOfView(8);
        c.setScreenSize(540, 960);
        return c;
    }
};

/// Difference of two angles in degrees, wrapped into (-180, 180].
inline float angleDiff(float a, float b) {
    float d = std::fmod(a - b, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

}  // namespace tumble::test
