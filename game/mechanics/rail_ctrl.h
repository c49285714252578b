#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tumble {

class GameObject;
class LineRenderer;

/// A rail drawn as a straight white line between its two end objects. Draws itself when it
/// wakes and again on the mirror message "redrawLine" (the ends have moved by then).
class RailCtrl : public Component {
public:
    RailCtrl();

    // Template data.
    std::vector<Ref<GameObject>> points;  ///< the rail's two ends
    Ref<LineRenderer> line;

    /// Two positions, opaque white, at the world positions of the first two points (a
    /// missing end keeps the line's previous position there). Without a line, nothing.
    void drawLine();
    void redrawLine() { drawLine(); }

    void awake() override { drawLine(); }
};

}  // namespace tumble
