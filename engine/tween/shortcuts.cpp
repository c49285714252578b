/*
 * Turns a GameObject's transform into ready-made tweens: a getter and a setter over one property
 * go to the tween manager of the object's world, with the object itself as the target. Nothing
 * moves at the call; the getter is read when the tween starts and the setter runs on its updates.
 * Apart from the single-axis helpers, the setters replace the whole property, so of two such
 * tweens running in the same pass the one advanced later has the last word.
 */
#include "engine/tween/shortcuts.h"

#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"

namespace tumble::tween {

// The setters hold a raw Transform*: the manager drops a tween before its target goes.

namespace {
TweenManager& tweens(GameObject& obj) { return obj.world().tweens(); }

// `axis` indexes the vector: 0 is x, 1 is y, 2 is z. It is not range-checked here.
ValueTween<float> moveAxis(GameObject& obj, int axis, float to, float duration) {
    Transform* t = &obj.transform();
    return tweens(obj).to<float>(
        &obj, [t, axis] { return t->position()[axis]; },
        [t, axis](float v) {
            // Reads the position again on each write instead of keeping a copy from the start, so
            // a moveX and a moveY on one object can run together without undoing each other.
            vec3 p = t->position();
            p[axis] = v;
            t->setPosition(p);
        },
        to, duration);
}

ValueTween<float> localMoveAxis(GameObject& obj, int axis, float to, float duration) {
    Transform* t = &obj.transform();
    return tweens(obj).to<float>(
        &obj, [t, axis] { return t->localPosition()[axis]; },
        [t, axis](float v) {
            // The same fresh read as in moveAxis, on the local position.
            vec3 p = t->localPosition();
            p[axis] = v;
            t->setLocalPosition(p);
        },
        to, duration);
}
}  // namespace

ValueTween<vec3> move(GameObject& obj, vec3 to, float duration) {
    Transform* t = &obj.transform();
    return tweens(obj).to<vec3>(
        &obj, [t] { return t->position(); }, [t](vec3 v) { t->setPosition(v); }, to, duration);
}

ValueTween<float> moveX(GameObject& obj, float to, float duration) { return moveAxis(obj, 0, to, duration); }
ValueTween<float> moveY(GameObject& obj, float to, float duration) { return moveAxis(obj, 1, to, duration); }
ValueTween<float> moveZ(GameObject& obj, float to, float duration) { return moveAxis(obj, 2, to, duration); }

ValueTween<float> localMoveX(GameObject& obj, float to, float duration) { return localMoveAxis(obj, 0, to, duration); }
ValueTween<float> localMoveY(GameObject& obj, float to, float duration) { return localMoveAxis(obj, 1, to, duration); }

ValueTween<vec3> localMove(GameObject& obj, vec3 to, float duration) {
    Transform* t = &obj.transform();
    return tweens(obj).to<vec3>(
        &obj, [t] { return t->localPosition(); }, [t](vec3 v) { t->setLocalPosition(v); }, to, duration);
}

ValueTween<vec3> scale(GameObject& obj, vec3 to, float duration) {
    Transform* t = &obj.transform();
    return tweens(obj).to<vec3>(
        &obj, [t] { return t->localScale(); }, [t](vec3 v) { t->setLocalScale(v); }, to, duration);
}

// `uniform` is the final scale on all three axes, not a factor: from a scale of 3, a value of 2
// ends at (2, 2, 2), not 6.
ValueTween<vec3> scale(GameObject& obj, float uniform, float duration) { return scale(obj, vec3(uniform), duration); }

ValueTween<quat> rotate(GameObject& obj, quat to, float duration) {
    Transform* t = &obj.transform();
    return tweens(obj).to<quat>(
        &obj, [t] { return t->rotation(); }, [t](quat q) { t->setRotation(q); }, to, duration);
}

ValueTween<quat> localRotate(GameObject& obj, quat to, float duration) {
    Transform* t = &obj.transform();
    return tweens(obj).to<quat>(
        &obj, [t] { return t->localRotation(); }, [t](quat q) { t->setLocalRotation(q); }, to, duration);
}

// `amount` is an offset from the start, not a destination. The result is a plain Tween, which has
// no from() or setEase().
Tween punchPosition(GameObject& obj, vec3 amount, float duration, int vibrato, float elasticity) {
    Transform* t = &obj.transform();
    return tweens(obj).punch<vec3>(
        &obj, [t] { return t->position(); }, [t](vec3 v) { t->setPosition(v); }, amount, duration, vibrato, elasticity);
}

Tween punchLocalPosition(GameObject& obj, vec3 amount, float duration, int vibrato, float elasticity) {
    Transform* t = &obj.transform();
    return tweens(obj).punch<vec3>(
        &obj, [t] { return t->localPosition(); }, [t](vec3 v) { t->setLocalPosition(v); }, amount, duration, vibrato,
        elasticity);
}

// With a start scale of 1 and an amount of 0.2 on an axis, the kick goes towards 1.2 and the scale
// settles back at 1.
Tween punchScale(GameObject& obj, vec3 amount, float duration, int vibrato, float elasticity) {
    Transform* t = &obj.transform();
    return tweens(obj).punch<vec3>(
        &obj, [t] { return t->localScale(); }, [t](vec3 v) { t->setLocalScale(v); }, amount, duration, vibrato,
        elasticity);
}

}  // namespace tumble::tween
