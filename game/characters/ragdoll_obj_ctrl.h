#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/rigidbody.h"

namespace tumble {

/// Marks a ragdoll's main body on the asset. Data only: nothing reads or writes it at run
/// time; the character template puts one on the pelvis.
class RagdollObjCtrl : public Component {
public:
    Ref<Rigidbody> mainBody;
    bool isSleeping = false;
};

}  // namespace tumble
