/*
 * Runs one endless motion at a time, with setupPlatform as the common entry for starting and
 * mirroring. It clears the previous run through stopPlatform, then either builds a looping
 * four-leg tween sequence or, for Rotate, leaves the turning to fixedUpdate. The sign of `reverse`
 * is read while the legs are built, so a running pattern changes direction only when it is
 * rebuilt.
 */
#include "game/mechanics/plat_auto_move_ctrl.h"

#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween_manager.h"

namespace tumble {

PlatAutoMoveCtrl::PlatAutoMoveCtrl() {
    // Sent while the mirrored stage is still being built, before start.
    onMessage("reversePlatform", [this] { reversePlatform(); });
}

void PlatAutoMoveCtrl::start() { setupPlatform(); }

// The kill comes before the reset so that no running leg can move `platform` off the origin again.
// `rb` is not put back here.
void PlatAutoMoveCtrl::stopPlatform() {
    autoMoveSeq.kill();
    if (platform) platform->transform().setLocalPosition(vec3(0));
    isMoving = false;
}

void PlatAutoMoveCtrl::setupPlatform() {
    stopPlatform();
    switch (autoMoveType) {
        case AutoMoveType::MoveVertical: MoveVertical(); break;
        case AutoMoveType::MoveHorizontal: MoveHorizontal(); break;
        case AutoMoveType::MoveSlash: MoveSlash(); break;
        case AutoMoveType::MoveBackSlash: MoveBackSlash(); break;
        case AutoMoveType::Rotate: break;  // turned in update
    }
    // Must follow stopPlatform, which clears the flag; fixedUpdate turns a Rotate platform only
    // while it is set.
    isMoving = true;
}

// Two calls cancel out. When called before start, the toggle persists and start builds the pattern
// again with it.
void PlatAutoMoveCtrl::reversePlatform() {
    reverse = !reverse;
    setupPlatform();
}

void PlatAutoMoveCtrl::MoveVertical() { moveAlongWorldAxis(1, transform().position().y); }

void PlatAutoMoveCtrl::MoveHorizontal() {
    const vec3 p = transform().position();
    char line[96];
    std::snprintf(line, sizeof line, "pos:(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    world().log().info(line);
    moveAlongWorldAxis(0, p.x);
}

void PlatAutoMoveCtrl::MoveSlash() {
    const float a = signedDistance();
    moveDiagonal(vec3(a, a, 0));
}

void PlatAutoMoveCtrl::MoveBackSlash() {
    const float a = signedDistance();
    moveDiagonal(vec3(-a, a, 0));
}

void PlatAutoMoveCtrl::moveAlongWorldAxis(int axis, float centre) {
    autoMoveSeq.kill();
    if (!rb) return;
    const float a = signedDistance();
    // Legs read their start value from driven_, so it is seeded with the centre rather than the
    // last run's coordinate. With centre 2 and moveDistance 0.5 the targets are 2.5, 2, 1.5, 2, or
    // 1.5, 2, 2.5, 2 when reversed.
    driven_ = centre;
    Ref<Rigidbody> body = rb;
    auto leg = [&](float to, Ease ease) {
        return world()
            .tweens()
            .to<float>(
                &gameObject(), [this] { return driven_; },
                [this, body, axis](float v) {
                    driven_ = v;
                    if (!body) return;
                    // Only the driven coordinate is replaced; the other two come from the body's
                    // current position at each update.
                    vec3 p = body->position();
                    p[axis] = v;
                    body->movePosition(p);
                },
                to, moveSpeed)
            .setEase(ease);
    };
    autoMoveSeq = world().tweens().sequence(&gameObject());
    autoMoveSeq.setUpdate(TweenUpdate::FixedStep)
        .append(leg(centre + a, Ease::OutCubic))
        .append(leg(centre, Ease::InCubic))
        .append(leg(centre - a, Ease::OutCubic))
        .append(leg(centre, Ease::InCubic))
        .setLoops(-1, LoopType::Restart);
}

void PlatAutoMoveCtrl::moveDiagonal(vec3 firstEnd) {
    autoMoveSeq.kill();
    if (!platform) return;
    GameObject& p = *platform;
    auto leg = [&](vec3 to, Ease ease) { return tween::localMove(p, to, moveSpeed).setEase(ease); };
    autoMoveSeq = world().tweens().sequence(&gameObject());
    autoMoveSeq.setUpdate(TweenUpdate::FixedStep)
        .append(leg(firstEnd, Ease::OutCubic))
        .append(leg(vec3(0), Ease::InCubic))
        .append(leg(-firstEnd, Ease::OutCubic))
        .append(leg(vec3(0), Ease::InCubic))
        .setLoops(-1, LoopType::Restart);
}

void PlatAutoMoveCtrl::fixedUpdate() {
    if (!isMoving || autoMoveType != AutoMoveType::Rotate || !platform) return;
    // Unreversed turning is negative about z: 20 degrees per second at a 0.02 s step gives -0.4
    // degrees. Multiplying on the left makes the axis world z.
    const float degrees = rotateSpeed * world().time().fixedDeltaTime() * (reverse ? 1.0f : -1.0f);
    Transform& t = platform->transform();
    t.setRotation(glm::angleAxis(glm::radians(degrees), vec3(0, 0, 1)) * t.rotation());
}

}  // namespace tumble
