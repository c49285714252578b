#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tumble {

class Camera;
class GameObject;

/// One portrait rig: a skin's model stands at skinPos and skinCam draws it into the skin's
/// render texture. The camera draws the rig's first five frames and is then switched off;
/// the texture keeps the last picture, which the skin button shows from then on, and the
/// model is put away.
class SkinDisplayCtrl : public Component {
public:
    static constexpr int kPortraitFrames = 5;

    Ref<GameObject> skinPos;
    Ref<Camera> skinCam;

    /// Draws the portrait again over the next five frames (the model back in place).
    void retake();

    void update() override;

private:
    int frames_ = 0;
};

}  // namespace tumble
