#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tumble {

/// An authoring aid: lays the object's children out in a row along world x.
class ChildLayout : public Component {
public:
    // Template data.
    vec3 offset{20, 0, 0};  ///< world position of the first child
    float interval = 2.0f;  ///< x distance between neighbours

    /// Child i (in hierarchy order) goes to world position offset + (interval * i, 0, 0).
    void layoutChild();
};

}  // namespace tumble
