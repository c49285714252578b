/*
 * Paints at most one pending texture per call by reading its pixels, trying Image sprites before
 * RawImage textures.
 */
#include "engine/ui/paint_ahead.h"

#include "engine/core/game_object.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/sprite.h"

namespace tumble::ui {

bool PaintAhead::paintOne() {
    GameObject* root = target.get();
    if (!root) return false;
    auto paint = [](const Texture* t) {
        if (!t || !t->paintPending()) return false;
        (void)t->pixels();  // the first read paints it
        return true;
    };
    // Each call searches from the start again, passing over textures with no paint pending.
    for (Image* image : root->getComponentsInChildren<Image>(true))
        if (paint(image->sprite().texture.get())) return true;
    for (RawImage* raw : root->getComponentsInChildren<RawImage>(true))
        if (paint(raw->texture().get())) return true;
    return false;
}

void PaintAhead::update() {
    // A null target also ends here, so one assigned later needs the component enabled again.
    if (!paintOne()) setEnabled(false);
}

}  // namespace tumble::ui
