#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_layers.h"
#include "engine/tween/tween.h"
#include "game/mechanics/movable_type.h"

namespace tumble {

class BoxCollider;
class Camera;
class Collider;
class GameObject;
class SpriteRenderer;

/// A base (`dodai`) the player arranges before the release: it slides along y, along x,
/// freely in the play plane, or turns about the viewing axis, as `movableType` says. The
/// stage controller picks it by a ray against `tapCollider` and drives one drag as
///   pointer down: setOffset, setRotationOffset, startDrag, getRotationZ
///   held:         Move (sliding kinds) or Rotate (Rotate bases), every frame
///   pointer up:   endDrag
/// always passing the pointer's screen position (pixels, y up; z ignored).
///
/// Every field is template data, read by setupPlatform when the component wakes (after the
/// whole template is built), so set them all before instantiation ends.
class PlatMovableCtrl : public Component {
public:
    PlatMovableCtrl();

    // Template data.
    MovableType movableType = MovableType::MoveVertical;
    /// Computed by setRotationOffset on every pick, degrees.
    float rotationOffset = 0;
    /// Hint arrows for up/down sliding, left/right sliding and turning; setup shows the
    /// ones that fit `movableType`. A missing one is skipped.
    Ref<GameObject> arrow_vertical, arrow_horizontal, arrow_rotate;
    /// Slide limits (minimum, maximum): world coordinates, or dodaiTrn's local coordinates
    /// on an angled base. All four zero: no clamping.
    vec2 limitX{-2.2f, 2.2f};
    vec2 limitY{-2.0f, 4.0f};
    /// What the pick ray hits. Empty: setup takes the first box collider of the base's
    /// active hierarchy (the base itself first).
    Ref<BoxCollider> tapCollider;
    /// The solid surfaces the character lands on. Empty: setup fills it with every active
    /// mesh collider of the base's hierarchy, in hierarchy order.
    std::vector<Ref<Collider>> dodaiCollider;
    /// The arrow sprites that dim while the base is held.
    std::vector<Ref<SpriteRenderer>> arrows;
    /// Kept with the template; nothing reads them.
    LayerMask thisLayerMask = kAllLayers;
    Ref<PlatMovableCtrl> copyTo;
    /// An angled base slides `dodaiTrn` (a child inside a possibly tilted parent) in that
    /// child's local coordinates instead of moving its own transform in world coordinates.
    bool isAngle = false;
    Ref<GameObject> dodaiTrn;

    /// The x coordinate is locked (None, MoveVertical).
    bool IsVertical() const;
    /// The y coordinate is locked (None, MoveHorizontal).
    bool IsHorizontal() const;

    /// Fills the empty collider references from the hierarchy, then switches the arrows,
    /// the surfaces and the tap collider for `movableType`: sliding kinds have their
    /// surfaces off and the tap collider on, None the reverse, Rotate leaves the surfaces as
    /// the template made them. Runs when the component wakes.
    void setupPlatform();
    /// Keeps the grab point: offset = getPosition() - mouseToWorld(mousePos).
    void setOffset(vec3 mousePos);
    /// From the first surface collider's local Euler z (z0): z0 - 90, or 90 - z0 when the
    /// stage is mirrored (z0 = 0 without a surface collider).
    void setRotationOffset(bool isReversed);
    /// Dims every arrow sprite whose own object is on to a quarter alpha over 0.4 s.
    void startDrag();
    /// World Euler z of the base's own transform, degrees in [0, 360).
    float getRotationZ() const;
    /// Follows the pointer with the grab offset, under the axis locks and the limits.
    /// Without a camera it does nothing.
    void Move(vec3 mousePos);
    /// Turns the base so that its first surface collider's x axis points at the pointer on
    /// screen (as the player sees it, also in a mirrored stage). Without a camera it does
    /// nothing.
    void Rotate(vec3 mousePos, bool isReversed);
    /// Finishes the dimming at once and shows the arrows opaque white again, then reports
    /// the base's local position to StageManager::endDrag (when a manager exists).
    void endDrag();
    /// Switches every collider of dodaiCollider.
    void enableDodaiCollider(bool isEnabled);

    /// The pointer's screen x, y as a point of the play plane z = 0 (the stage manager's
    /// mainCam, else the main camera); (0, 0, 0) without a camera.
    vec3 mouseToWorld(vec3 mousePos) const;
    /// dodaiTrn's local position on an angled base, else the base's world position.
    vec3 getPosition() const;
    void setPosition(vec3 pos);
    /// Angle of `to - from` in degrees, in [-180, 180].
    static float GetAim(vec2 from, vec2 to);
    /// The stage's mirror message; a base takes no action of its own.
    void reversePlatform() {}

    void awake() override;

private:
    Camera* camera() const;
    /// The finger on the play plane in the frame the base slides in: mouseToWorld, with x
    /// mirrored back when an angled base's parent is mirrored.
    vec3 fingerInSlideFrame(vec3 mousePos) const;

    vec3 moveTo{0};
    vec3 offset{0};
    bool ObjectIsClicked = false;
    std::vector<ValueTween<vec4>> arrowTwns_;  // the dimming tween of each entry of arrows
};

}  // namespace tumble
