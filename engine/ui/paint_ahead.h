#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tumble {
class GameObject;
}

namespace tumble::ui {

/// Paints ahead the pictures of a panel that will show soon: while this component runs, each
/// frame paints one picture of `target`'s images (Image sprites and RawImage textures, the
/// inactive ones too) that is painted on first read and not painted yet. The panel's first
/// frame then only draws them, instead of painting them all at once. It switches itself
/// off when nothing is left to paint (enable it again to look once more).
class PaintAhead : public Component {
public:
    Ref<GameObject> target;

    /// Paints one pending picture of `target`; false when none was left.
    bool paintOne();
    void update() override;
};

}  // namespace tumble::ui
