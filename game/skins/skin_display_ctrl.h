#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tumble {

class Camera;
class GameObject;

/// One portrait rig: a skin's model stands at skinPos and skinCam draws it into the skin's
/// render texture. The rig lives five frames, in which the model takes its pose; the camera
/// draws only the fifth, the picture the texture keeps (the four before it would be drawn
/// over unseen), and is then switched off. The skin button shows that picture from then on,
/// and the model is put away.
class SkinDisplayCtrl : public Component {
public:
    static constexpr int kPortraitFrames = 5;

    Ref<GameObject> skinPos;
    Ref<Camera> skinCam;

    /// Draws the portrait again at the end of the next five frames (the model back in place).
    void retake();

    void update() override;

private:
    int frames_ = 0;
};

}  // namespace tumble
