#pragma once
#include "engine/core/template.h"

namespace tumble {

/// The clear panel's confetti: a party-popper burst of paper slips in bright colours that
/// flutter down through the room from where the template is cloned (the stage manager
/// clones it at (0, 6, 0), under the ceiling). It plays as soon as it is cloned; the clone
/// stays until its container is cleared.
TemplatePtr buildConfettiTemplate();

/// The bite: a red splash of droplets and flecks thrown up from where the template is
/// cloned (at the character's pelvis). It plays as soon as it is cloned; whoever clones it
/// destroys it (the stage manager does after 5 s, when every particle is long gone).
TemplatePtr buildBiteEffectTemplate();

}  // namespace tumble
