#pragma once
#include <limits>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tumble {

class Camera;
class GameObject;
class StaticBatch;

/// One portrait rig: a skin's model stands at skinPos and skinCam draws it into the skin's
/// render texture. The rig lives five frames, in which the model takes its pose, and then
/// `turn` frames more; the camera draws only the last of them, the picture the texture keeps
/// (the frames before it would be drawn over unseen), and is then switched off. Rigs built
/// with turns 0, 1, 2... draw one portrait a frame instead of all in one long frame. The
/// skin button shows that picture from then on, and the model is put away. With a `batch`,
/// the posed model is drawn for its picture as one mesh per material (a few draws, not one
/// a part).
class SkinDisplayCtrl : public Component {
public:
    static constexpr int kPortraitFrames = 5;

    Ref<GameObject> skinPos;
    Ref<Camera> skinCam;
    Ref<StaticBatch> batch;
    int turn = 0;  ///< frames to wait after the fifth before the picture

    /// Draws the portrait again at the end of the next five frames (the model back in place).
    void retake();
    /// Called before this frame's updates (as from a tap): a rig still waiting for its turn
    /// draws in this frame instead, or in its fifth if the pose is not ready yet. Whoever
    /// is about to show the portraits calls it, so that none is shown before it was drawn.
    void hurry();
    /// Puts the rig away with no picture taken, as after one: for a world that never draws
    /// (a headless tool), where posing and merging the model would be work no one sees.
    void putAway();
    /// The picture is in the texture (and not being drawn again).
    bool taken() const { return !enabled(); }

    void update() override;

private:
    /// The frame that draws the picture: the fifth plus the turn, or sooner when hurried.
    int pictureFrame() const;

    int frames_ = 0;
    int hurriedTo_ = std::numeric_limits<int>::max();  ///< the latest frame a hurry or retake allows
};

}  // namespace tumble
