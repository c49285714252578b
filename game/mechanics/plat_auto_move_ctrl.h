#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/sequence.h"
#include "game/mechanics/auto_move_type.h"

namespace tumble {

class GameObject;
class Rigidbody;

/// A platform that moves by itself from its first frame: up and down or left and right
/// (driving `rb` through the physics move, so a kinematic body carries what lies on it),
/// along a diagonal (moving `platform` locally), or turning `platform` about world z.
/// Each movement pattern is four legs of `moveSpeed` seconds (out to +a, back to the
/// centre, out to -a, back; a = moveDistance, negated when `reverse`), eased out-cubic
/// leaving the centre and in-cubic returning, looping for ever. Patterns and turning run on
/// the fixed step, so what rides or hits the platform meets the same motion at any frame
/// rate.
///
/// Lives on a direct child of the stage's `platforms` container and answers the mirror
/// message "reversePlatform" (also when it arrives before the component wakes).
class PlatAutoMoveCtrl : public Component {
public:
    PlatAutoMoveCtrl();

    // Template data.
    /// The moving child: reset to local (0, 0, 0) on every (re)start; moved by the
    /// diagonals, turned by Rotate.
    Ref<GameObject> platform;
    /// The body that the vertical and horizontal patterns move.
    Ref<Rigidbody> rb;
    AutoMoveType autoMoveType = AutoMoveType::MoveVertical;
    /// Excursion on each side of the rest position, world units (x and y alike on a diagonal).
    float moveDistance = 0.5f;
    /// Duration of each of the four legs, seconds.
    float moveSpeed = 1.0f;
    /// Turning rate of Rotate, degrees per second.
    float rotateSpeed = 20.0f;
    /// First leg and turning go the other way; toggled by the mirror message.
    bool reverse = false;

    bool IsMoving() const { return isMoving; }

    /// Stops, then starts the pattern `autoMoveType` names from rest.
    void setupPlatform();
    /// Kills the running pattern where it stands and puts `platform` back at local origin.
    void stopPlatform();
    /// Toggles `reverse` and starts the pattern again.
    void reversePlatform();
    /// The four patterns; each replaces the running sequence. The vertical and horizontal
    /// ones read their centre from this object's world position now, and need `rb`; the
    /// diagonals need `platform`.
    void MoveVertical();
    void MoveHorizontal();
    void MoveSlash();
    void MoveBackSlash();

    void start() override;
    void fixedUpdate() override;

private:
    /// One axis (0: x, 1: y) of `rb`'s world position, centred on `centre`.
    void moveAlongWorldAxis(int axis, float centre);
    void moveDiagonal(vec3 firstEnd);
    float signedDistance() const { return reverse ? -moveDistance : moveDistance; }

    bool isMoving = true;
    Sequence autoMoveSeq;
    float driven_ = 0;  // the coordinate the running leg last commanded
};

}  // namespace tumble
