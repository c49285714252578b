#pragma once
#include <memory>

#include "engine/core/template.h"

namespace tumble {

class Texture;

/// The drag guide (the stage manager's tutorial entry 0): a TutorialMoveTo on the root, a
/// translucent orange ghost base ("dodai", 2 x 0.3 x 1, rounded) and under it a pointing finger
/// ("dodai/finger", pivot at the fingertip, which touches the ghost's underside).
TemplatePtr buildDragGuideTemplate();

/// The "tap to release" hint (entry 1): a TapHintCtrl on the root that moves the hint to
/// the current stage's start point on its first frame, and a pulsing finger ("finger",
/// pivot at the fingertip) pointing up at the character there.
TemplatePtr buildTapHintTemplate();

/// The pointing hand both hints show, made in code: a white hand with a dark outline and a
/// blue cuff, index finger up, 96 x 128 pixels, transparent around. Its fingertip is at the
/// top centre.
std::shared_ptr<Texture> makeFingerTexture();

}  // namespace tumble
