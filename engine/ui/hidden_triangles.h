#pragma once
#include "engine/ui/ui_draw_list.h"

namespace tumble::ui {

/// Leaves out of `list` what its covers hide: the parts of the triangles drawn before a
/// cover (UiDrawList::covers) that lie inside its rect, so that a dim backdrop or a card's
/// shadow under an opaque card costs no pixels there. A triangle partly inside is cut along
/// the rect's edges into pieces that draw exactly its pixels outside it (positions and uvs
/// interpolated along its edges); one whose corners differ in colour is cut only when wholly
/// inside, since its pieces' colours would be rounded. Commands left with nothing to draw
/// are dropped.
void dropHiddenTriangles(UiDrawList& list);

}  // namespace tumble::ui
