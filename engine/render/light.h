#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/color.h"

namespace tumble {

/// The scene's directional light, shining along its GameObject's forward (+z) axis, with a
/// soft shadow and the ambient light that fills what it does not reach: a sky colour for
/// surfaces facing up, a ground colour for those facing down, blended in between. The
/// renderer uses the first active light it finds.
class Light : public Component {
public:
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    float intensity() const { return intensity_; }
    void setIntensity(float i) { intensity_ = i; }
    /// The direction the light travels (unit length).
    vec3 direction() const;

    Color ambientSky() const { return ambientSky_; }
    Color ambientGround() const { return ambientGround_; }
    void setAmbient(Color sky, Color ground) {
        ambientSky_ = sky;
        ambientGround_ = ground;
    }

    bool shadows() const { return shadows_; }
    void setShadows(bool on) { shadows_ = on; }
    /// How much of the light a shadow takes away (0: none, 1: all of the direct light).
    float shadowStrength() const { return shadowStrength_; }
    void setShadowStrength(float s) { shadowStrength_ = glm::clamp(s, 0.0f, 1.0f); }
    /// Width of the shadow's soft edge, in world units. It sets the shadow map's texel size
    /// (a quarter of it), so a softer shadow is also a cheaper one.
    float shadowSoftness() const { return shadowSoftness_; }
    void setShadowSoftness(float s) { shadowSoftness_ = s < 0 ? 0 : s; }
    /// Largest side of the square shadow map in texels (sharp shadows over a wide scene).
    int shadowResolution() const { return shadowResolution_; }
    void setShadowResolution(int texels);

private:
    Color color_ = Color::hex(0xfff4e0);
    float intensity_ = 1.0f;
    Color ambientSky_ = Color::hex(0xa4b6d8);
    Color ambientGround_ = Color::hex(0x9a8797);
    bool shadows_ = true;
    float shadowStrength_ = 0.8f;
    float shadowSoftness_ = 0.45f;
    int shadowResolution_ = 1024;
};

}  // namespace tumble
