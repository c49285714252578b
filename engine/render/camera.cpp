/*
 * Turns a camera's transform, viewport and lens settings into matrices, and maps points between
 * world space and target pixels. Nothing is cached: the matrices are rebuilt from the current
 * state at each query, so a setter takes effect at the next call. worldToScreenPoint goes through
 * view, clip and normalised coordinates to pixels, while screenToWorldPoint and screenPointToRay
 * run that chain backwards through unprojectToView. Both directions use pixelRect, so they must
 * keep agreeing on it.
 */
#include "engine/render/camera.h"

#include <cassert>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/render_texture.h"

namespace tumble {

void Camera::setFieldOfView(float degrees) {
    assert(degrees > 0 && degrees < 180 && "a camera's vertical field of view is between 0 and 180 degrees");
    fov_ = degrees;
}

void Camera::setClipPlanes(float nearClip, float farClip) {
    assert(nearClip > 0 && farClip > nearClip && "clip planes need 0 < near < far");
    near_ = nearClip;
    far_ = farClip;
}

void Camera::setScreenSize(int width, int height) {
    assert(width > 0 && height > 0 && "a screen has a positive size");
    screenWidth_ = width;
    screenHeight_ = height;
}

int Camera::targetWidth() const { return target_ ? target_->width() : screenWidth_; }
int Camera::targetHeight() const { return target_ ? target_->height() : screenHeight_; }

Rect Camera::pixelRect() const {
    float w = static_cast<float>(targetWidth()), h = static_cast<float>(targetHeight());
    float x0 = glm::clamp(viewport_.x, 0.0f, 1.0f), y0 = glm::clamp(viewport_.y, 0.0f, 1.0f);
    float x1 = glm::clamp(viewport_.x + viewport_.width, 0.0f, 1.0f);
    float y1 = glm::clamp(viewport_.y + viewport_.height, 0.0f, 1.0f);
    return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    // A viewport clamped to no height gives 1 instead of a division by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Only position and rotation enter, so the object's scale does not distort the view.
    mat4 cameraToWorld = glm::translate(mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    return glm::scale(mat4(1), vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

mat4 Camera::projectionMatrix() const {
    if (customProjection_) return *customProjection_;
    return glm::perspective(glm::radians(fov_), aspect(), near_, far_);
}

vec3 Camera::worldToScreenPoint(vec3 world) const {
    vec4 view = worldToCameraMatrix() * vec4(world, 1);
    vec4 clip = projectionMatrix() * view;
    vec3 ndc = vec3(clip) / clip.w;
    Rect r = pixelRect();
    return {r.x + (ndc.x * 0.5f + 0.5f) * r.width, r.y + (ndc.y * 0.5f + 0.5f) * r.height, -view.z};
}

vec3 Camera::unprojectToView(vec3 ndc) const {
    vec4 v = glm::inverse(projectionMatrix()) * vec4(ndc, 1);
    // The inverse projection generally leaves w other than 1; dividing by it restores a point.
    return vec3(v) / v.w;
}

vec3 Camera::screenToWorldPoint(vec3 screen) const {
    Rect r = pixelRect();
    vec2 ndc((screen.x - r.x) / r.width * 2 - 1, (screen.y - r.y) / r.height * 2 - 1);
    // Any projection maps the line through a screen point to a line in view space: take its
    // near and far ends and walk to the requested distance (view z = -distance).
    vec3 a = unprojectToView({ndc, -1}), b = unprojectToView({ndc, 1});
    // t is not clamped, so distances outside the clip planes extrapolate. With planes at 0.3 and
    // 1000 and screen.z = 10, t = (-10 + 0.3) / (-1000 + 0.3), about 0.0097.
    float t = (-screen.z - a.z) / (b.z - a.z);
    vec3 view = a + (b - a) * t;
    return vec3(glm::inverse(worldToCameraMatrix()) * vec4(view, 1));
}

Ray Camera::screenPointToRay(vec2 screen) const {
    Rect r = pixelRect();
    vec2 ndc((screen.x - r.x) / r.width * 2 - 1, (screen.y - r.y) / r.height * 2 - 1);
    mat4 cameraToWorld = glm::inverse(worldToCameraMatrix());
    vec3 a = vec3(cameraToWorld * vec4(unprojectToView({ndc, -1}), 1));
    vec3 b = vec3(cameraToWorld * vec4(unprojectToView({ndc, 1}), 1));
    return {a, glm::normalize(b - a)};
}

Camera* Camera::main(const World& world) {
    Camera* best = nullptr;
    std::function<void(GameObject&)> visit = [&](GameObject& obj) {
        // An inactive object ends the descent, so its children are not visited either.
        if (!obj.activeInHierarchy()) return;
        // The strict comparison keeps the camera visited first when depths are equal.
        for (Camera* c : obj.getComponents<Camera>())
            if (c->enabled() && !c->targetTexture() && (!best || c->depth() < best->depth())) best = c;
        for (size_t i = 0; i < obj.childCount(); ++i) visit(obj.child(i));
    };
    for (size_t i = 0; i < world.rootCount(); ++i) visit(world.root(i));
    return best;
}

}  // namespace tumble
