#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/contact.h"
#include "engine/rx/subject.h"

namespace tumble {

/// A bouncy obstacle: a contact with it writes "bouncy!!" and, when the touching object is
/// the character ("Player" or "PlayerPelvis" layer), punches this object's scale and throws
/// the character away from it with `power` (StageManager::addForceToPlayer). After a contact
/// passes, further contacts are dropped for 400 ms, whoever makes them.
class BouncyObjCtrl : public Component {
public:
    // Template data.
    vec3 addForceDir{0};  ///< kept with the template; the throw is away from the centre
    float power = 10.0f;

    /// Subscribes the thinned contact stream.
    void awake() override;
    void onContactBegin(const ContactInfo& contact) override;

private:
    void bounce(const ContactInfo& contact);

    rx::Subject<ContactInfo> contactSbj_;
};

}  // namespace tumble
