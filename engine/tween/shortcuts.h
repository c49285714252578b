#pragma once
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace tumble {
class GameObject;
}

/// Tweens of a GameObject's transform, bound to that object (they die with it), from the
/// world's tween manager: `tween::localMove(obj, p, 0.5f).setEase(Ease::OutCubic)`.
namespace tumble::tween {

/// World position.
ValueTween<vec3> move(GameObject& obj, vec3 to, float duration);
/// One axis of the world position; the other two are left as they are on each update.
ValueTween<float> moveX(GameObject& obj, float to, float duration);
ValueTween<float> moveY(GameObject& obj, float to, float duration);
ValueTween<float> moveZ(GameObject& obj, float to, float duration);
ValueTween<vec3> localMove(GameObject& obj, vec3 to, float duration);
/// One axis of the local position.
ValueTween<float> localMoveX(GameObject& obj, float to, float duration);
ValueTween<float> localMoveY(GameObject& obj, float to, float duration);
/// Local scale.
ValueTween<vec3> scale(GameObject& obj, vec3 to, float duration);
ValueTween<vec3> scale(GameObject& obj, float uniform, float duration);
/// World rotation, the shortest way round.
ValueTween<quat> rotate(GameObject& obj, quat to, float duration);
ValueTween<quat> localRotate(GameObject& obj, quat to, float duration);
/// Punches (see TweenManager::punch): world position, local position, local scale.
Tween punchPosition(GameObject& obj, vec3 amount, float duration, int vibrato = 10, float elasticity = 1);
Tween punchLocalPosition(GameObject& obj, vec3 amount, float duration, int vibrato = 10, float elasticity = 1);
Tween punchScale(GameObject& obj, vec3 amount, float duration, int vibrato = 10, float elasticity = 1);

}  // namespace tumble::tween
