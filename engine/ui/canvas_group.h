#pragma once
#include "engine/core/component.h"

namespace tumble {
class GameObject;
}

namespace tumble::ui {

/// Settings for a whole subtree: its alpha multiplies into every graphic below (nested
/// groups multiply), `interactable` false leaves every widget below unresponsive (they
/// still catch hits), and `blocksRaycasts` false lets hits pass through every graphic below
/// as if it were not there. A full-screen fade panel keeps blocksRaycasts on while it
/// covers the screen, so that it swallows every press, and turns it off when faded out.
/// With ignoreParentGroups the groups above do not apply to this subtree.
class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void setAlpha(float a);
    bool interactable() const { return interactable_; }
    void setInteractable(bool i) { interactable_ = i; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool b) { blocksRaycasts_ = b; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool i) { ignoreParentGroups_ = i; }

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

/// Whether the groups on `obj` and above it let its widgets respond.
bool groupsAllowInteraction(const GameObject& obj);

}  // namespace tumble::ui
