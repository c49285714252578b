/*
 * Builds the UI tree of one ad under a parent object: a rounded card that is a single button,
 * filled from a Creative. The compact form is a strip with the headline beside an action pill; the
 * other form stacks a coloured band with the headline, the body text and the pill. Parts inside
 * the card switch their raycast target off, so a tap anywhere on it reaches the card's face and
 * its one click handler. Positions, font sizes and insets scale with u, and children are added
 * back to front, pictures before words.
 */
#include "engine/ads/ad_card.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/render/texture.h"
#include "engine/rx/observable.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace tumble::ads {

namespace {

// Leaves the rect and the alignment to the caller, which is why it returns the component.
ui::Text& words(GameObject& parent, const char* name, const std::string& text, float size, Color color) {
    GameObject& o = ui::addUiChild(parent, name);
    ui::Text& t = o.addComponent<ui::Text>(text);
    t.setFontSize(size);
    t.setColor(color);
    t.setRaycastTarget(false);
    return t;
}

}  // namespace

void buildAdCard(GameObject& parent, const Creative& c, float u, bool compact, std::function<void()> onClick) {
    GameObject& card = ui::addUiChild(parent, "Card");
    ui::rectOf(card).stretch();
    ui::Image& face = card.addComponent<ui::Image>(ui::roundedRectSprite(compact ? 8 : 24), ui::Image::Type::Sliced);
    face.setColor(c.background);
    ui::Button& button = card.addComponent<ui::Button>();
    button.setTargetGraphic(&face);
    // The handler is captured by value because it runs long after this call has returned; an empty
    // one makes the tap do nothing.
    button.onClick().subscribe([onClick] {
        if (onClick) onClick();
    }).addTo(button);

    // A picture from the network fills the card (a strip) or its top band, under the words.
    auto picture = [&](GameObject& holder) {
        // Without a picture no child is made, and the plain colour of the card or band shows
        // instead.
        if (!c.picture || c.picture->empty()) return;
        GameObject& pic = ui::addUiChild(holder, "Picture");
        ui::rectOf(pic).stretch();
        ui::RawImage& img = pic.addComponent<ui::RawImage>(Texture::fromImage(*c.picture));
        img.setRaycastTarget(false);
    };
    if (compact) {
        picture(card);
        // A strip: the headline beside the action pill.
        ui::Text& head = words(card, "Headline", c.headline, 16 * u, Color(0.12f, 0.12f, 0.2f));
        // The left inset clears the ad mark, which spans 4 * u to 30 * u; the right one clears the
        // pill, whose 86 * u width and 8 * u margin take 94 * u.
        ui::rectOf(head.gameObject()).stretch({34 * u, 4 * u}, {-100 * u, -4 * u});
        head.setAlignment(ui::TextAnchor::MiddleLeft);
        GameObject& pill = ui::addUiChild(card, "Action");
        ui::rectOf(pill).place({1, 0.5f}, {86 * u, 34 * u}, {-8 * u, 0});
        ui::Image& pillImg = pill.addComponent<ui::Image>(ui::roundedRectSprite(16), ui::Image::Type::Sliced);
        pillImg.setColor(c.accent);
        pillImg.setRaycastTarget(false);
        ui::rectOf(words(pill, "Label", c.callToAction, 13 * u, Color(1, 1, 1)).gameObject()).stretch();
    } else {
        GameObject& band = ui::addUiChild(card, "Band");
        ui::rectOf(band).stretch();
        ui::rectOf(band).setAnchors({0, 0.62f}, {1, 1});
        ui::Image& bandImg = band.addComponent<ui::Image>(ui::roundedRectSprite(24), ui::Image::Type::Sliced);
        bandImg.setColor(c.accent);
        bandImg.setRaycastTarget(false);
        picture(band);
        ui::Text& head = words(band, "Headline", c.headline, 24 * u, Color(1, 1, 1));
        ui::rectOf(head.gameObject()).stretch({16 * u, 8 * u}, {-16 * u, -8 * u});
        ui::Text& body = words(card, "Body", c.body, 17 * u, Color(0.15f, 0.15f, 0.25f));
        GameObject& bodyObj = body.gameObject();
        // On a card 500 high the body spans 150 to 300 and the band starts at 310. The pill's top
        // is at 60 * u, so it stays below the body while the card is at least 200 * u high.
        ui::rectOf(bodyObj).setAnchors({0, 0.3f}, {1, 0.6f});
        ui::rectOf(bodyObj).setSizeDelta({-32 * u, 0});
        GameObject& pill = ui::addUiChild(card, "Action");
        ui::rectOf(pill).place({0.5f, 0}, {160 * u, 44 * u}, {0, 16 * u});
        ui::Image& pillImg = pill.addComponent<ui::Image>(ui::roundedRectSprite(22), ui::Image::Type::Sliced);
        pillImg.setColor(c.accent);
        pillImg.setRaycastTarget(false);
        ui::rectOf(words(pill, "Label", c.callToAction, 18 * u, Color(1, 1, 1)).gameObject()).stretch();
    }

    // The mark every format carries.
    GameObject& mark = ui::addUiChild(card, "AdMark");
    // Added last so that neither the picture nor the band covers it.
    ui::rectOf(mark).place({0, 1}, {26 * u, 16 * u}, {4 * u, -4 * u});
    ui::Image& markImg = mark.addComponent<ui::Image>(ui::roundedRectSprite(6), ui::Image::Type::Sliced);
    markImg.setColor(Color::hex(0xffc400));
    markImg.setRaycastTarget(false);
    ui::rectOf(words(mark, "Label", "Ad", 12 * u, Color(0.1f, 0.1f, 0.1f)).gameObject()).stretch();
}

}  // namespace tumble::ads
