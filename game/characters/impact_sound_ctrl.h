#pragma once
#include "engine/core/component.h"

namespace tumble {

/// On each ragdoll body: a contact that begins against anything but the character itself
/// is reported to the SoundManager with its speed along the contact normal, where the
/// impact limiter picks the hits that thud. Colliders are off in animated mode, so only
/// the tumbling ragdoll is heard.
class ImpactSoundCtrl : public Component {
public:
    void onContactBegin(const ContactInfo& contact) override;
};

}  // namespace tumble
