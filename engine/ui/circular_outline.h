#pragma once
#include "engine/render/color.h"
#include "engine/ui/vertex_modifier.h"

namespace tumble::ui {

/// A vertex effect for the graphic on its object (usually a Text): copies every triangle
/// `copies` times, each copy offset by `distance` canvas units in another direction round
/// a circle and coloured in the outline colour (its alpha times each vertex's), and puts
/// the copies under the original. Rounder and more even than a four-way outline.
class CircularOutline : public VertexModifier {
public:
    Color color() const { return color_; }
    void setColor(Color c);
    float distance() const { return distance_; }
    void setDistance(float d);
    int copies() const { return copies_; }
    void setCopies(int n);

    void modifyVertices(UiVertexList& triangles) override;

private:
    Color color_ = Color(0, 0, 0, 1);
    float distance_ = 4;
    int copies_ = 12;
};

}  // namespace tumble::ui
