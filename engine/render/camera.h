#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/color.h"
#include "engine/render/ray.h"

namespace tumble {

class RenderTexture;
class World;

/// A rectangle: x, y of its lower-left corner, then width and height.
struct Rect {
    float x = 0, y = 0, width = 1, height = 1;
};

/// What a camera clears before drawing.
enum class CameraClear {
    SolidColor,  ///< colour (backgroundColor) and depth
    DepthOnly,   ///< depth only: draws over what earlier cameras drew
    Nothing,
};

/// A perspective view from its GameObject along its forward (+z) axis, with x right and y
/// up: the world is left-handed (z into the screen), so a camera at z = -87 with no rotation
/// looks at the plane z = 0 and sees +x on the right. Screen points are in pixels of the
/// camera's target with y up from the bottom; their z is the distance in front of the camera.
/// All of this works without a GL context; the renderer draws the enabled cameras in depth
/// order (texture targets first, then the screen).
class Camera : public Component {
public:
    /// Lower depth draws first (a background camera), higher later (an overlay).
    float depth() const { return depth_; }
    void setDepth(float d) { depth_ = d; }

    /// Vertical field of view in degrees.
    float fieldOfView() const { return fov_; }
    void setFieldOfView(float degrees);
    float nearClip() const { return near_; }
    float farClip() const { return far_; }
    void setClipPlanes(float nearClip, float farClip);

    /// The part of the target drawn into, as fractions of its size (0..1, from the bottom-left).
    Rect viewport() const { return viewport_; }
    void setViewport(Rect r) { viewport_ = r; }

    CameraClear clearFlags() const { return clear_; }
    void setClearFlags(CameraClear c) { clear_ = c; }
    Color backgroundColor() const { return background_; }
    void setBackgroundColor(Color c) { background_ = c; }

    /// Objects whose layer bit is set here are drawn (all layers by default).
    std::uint32_t cullingMask() const { return cullingMask_; }
    void setCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
    bool seesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask_ >> layer) & 1u; }

    /// Swaps which triangle side is culled (for a mirrored projection).
    bool invertCulling() const { return invertCulling_; }
    void setInvertCulling(bool i) { invertCulling_ = i; }

    /// Draw into this texture instead of the screen (nullptr: the screen).
    const std::shared_ptr<RenderTexture>& targetTexture() const { return target_; }
    void setTargetTexture(std::shared_ptr<RenderTexture> t) { target_ = std::move(t); }

    /// Size in pixels of the screen this camera draws to when it has no target texture; the
    /// renderer keeps it equal to the drawable size, and headless code may set it.
    void setScreenSize(int width, int height);
    /// Size in pixels of what this camera draws into (the target texture or the screen).
    int targetWidth() const;
    int targetHeight() const;
    /// The viewport in pixels of the target.
    Rect pixelRect() const;
    float aspect() const;

    /// World to camera space, in GL's convention (looking along -z): the camera's +z is
    /// flipped here, which is what keeps +x on the right in a left-handed world.
    mat4 worldToCameraMatrix() const;
    /// The projection in use: the override if one is set, else perspective from the field
    /// of view, aspect and clip planes (GL clip space, depth -1..1).
    mat4 projectionMatrix() const;
    /// Replaces the projection until resetProjectionMatrix() (an oblique or mirrored view).
    void setProjectionMatrix(const mat4& m) { customProjection_ = m; }
    void resetProjectionMatrix() { customProjection_.reset(); }
    bool hasCustomProjection() const { return customProjection_.has_value(); }
    mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    /// A world point to screen pixels (y up); z is its distance in front of the camera
    /// (negative behind it).
    vec3 worldToScreenPoint(vec3 world) const;
    /// Screen pixels (y up) and a distance in front of the camera to a world point.
    vec3 screenToWorldPoint(vec3 screen) const;
    /// The ray from the near plane through a screen point, away from the camera.
    Ray screenPointToRay(vec2 screen) const;

    /// The enabled camera drawing to the screen with the lowest depth (the main view), or
    /// nullptr when there is none.
    static Camera* main(const World& world);

private:
    /// A point of normalised device coordinates back to camera (view) space.
    vec3 unprojectToView(vec3 ndc) const;

    float depth_ = 0;
    float fov_ = 60;
    float near_ = 0.3f;
    float far_ = 1000;
    Rect viewport_{};
    CameraClear clear_ = CameraClear::SolidColor;
    Color background_ = Color::hex(0x8fd0f0);
    std::uint32_t cullingMask_ = 0xffffffffu;
    bool invertCulling_ = false;
    std::shared_ptr<RenderTexture> target_;
    int screenWidth_ = 540;
    int screenHeight_ = 960;
    std::optional<mat4> customProjection_;
};

}  // namespace tumble
