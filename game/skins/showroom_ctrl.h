#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tumble {

class Camera;
class GameObject;

/// The camera of the presented new skin: it draws only while one of its stands holds a
/// model, so the panels cost nothing while closed.
class ShowroomCtrl : public Component {
public:
    Ref<Camera> cam;
    std::vector<Ref<GameObject>> stands;

    void lateUpdate() override;
};

}  // namespace tumble
