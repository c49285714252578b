/*
 * Covers generated sprites, the geometry an image makes from its sprite and rect, and the painting
 * of textures ahead of need. Sprite tests read pixels directly, and geometry tests look at vertex
 * positions after a setting changes, which shows that the mesh follows the change. The last test
 * steps a world frame by frame and counts how often a texture's paint function runs.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/paint_ahead.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/sprite.h"
#include "tests/engine/ui/ui_fixture.h"

namespace tumble::ui {
namespace {

// Pixels are four bytes each, stored row by row with alpha last, hence the index (y x width + x) x
// 4 + 3.
float alphaAt(const Sprite& s, int x, int y) { return s.texture->pixels()[(static_cast<size_t>(y) * s.texture->width() + x) * 4 + 3] / 255.0f; }

// The width of 34 is two radii of 16 plus two middle pixels, so column 17 lies on the straight
// part of an edge. Pixel (4, 4) is close to 16 from the corner's centre, so the curve crosses it
// and its alpha is partial.
TEST(UiSprites, RoundedRectsAreWhiteWithSoftCornersAndRadiusBorders) {
    Sprite s = roundedRectSprite(16);
    ASSERT_EQ(s.texture->width(), 34);
    EXPECT_EQ(s.border, vec4(16));
    EXPECT_EQ(alphaAt(s, 0, 0), 0) << "the very corner is outside the curve";
    EXPECT_EQ(alphaAt(s, 17, 0), 1) << "the middle of an edge is solid";
    EXPECT_EQ(alphaAt(s, 17, 17), 1);
    const float edge = alphaAt(s, 4, 4);
    EXPECT_GT(edge, 0) << "anti-aliased on the curve";
    EXPECT_LT(edge, 1);
    EXPECT_EQ(s.texture->filter(), Texture::Filter::Bilinear);

    Sprite ring = roundedRectSprite(16, 4);
    EXPECT_EQ(alphaAt(ring, 17, 17), 0) << "a frame is hollow";
    EXPECT_EQ(alphaAt(ring, 17, 1), 1);

    Sprite dot = circleSprite(10);
    EXPECT_EQ(dot.texture->width(), 20);
    EXPECT_EQ(alphaAt(dot, 10, 10), 1);
    EXPECT_EQ(alphaAt(dot, 0, 0), 0);
}

class UiImage : public test::UiFixture {};

TEST_F(UiImage, SlicedCornersKeepTheirSizeAndShrinkWhenTheRectIsSmall) {
    Image& img = image(root(), "Panel", {0, 0}, {400, 200});
    img.setSprite(roundedRectSprite(20));
    img.setType(Image::Type::Sliced);
    // Sorted, distinct x values are the vertical slice lines, whatever order the triangles come
    // in.
    auto xs = [&] {
        std::vector<float> v;
        for (const UiVertex& x : img.vertices()) v.push_back(x.position.x);
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
        return v;
    };
    EXPECT_EQ(img.vertices().size(), 54u);
    EXPECT_EQ(xs(), (std::vector<float>{0, 20, 380, 400}));
    img.setBorderScale(2);
    EXPECT_EQ(xs(), (std::vector<float>{0, 40, 360, 400}));
    // Both borders shrink equally, from 40 to 30. The middle column then has no width and its two
    // lines coincide, which is why three values remain instead of four.
    rectOf(img.gameObject()).setSizeDelta({60, 200});
    EXPECT_EQ(xs(), (std::vector<float>{0, 30, 60})) << "two 40-unit borders shrink to fit 60";
    img.setFillCenter(false);
    EXPECT_LT(img.vertices().size(), 54u);
}

// A 2:1 sprite in a 300 x 300 rect is limited by its width: the scale is 1.5 and the height 150.
// The native size then resizes the rect itself to 200 x 100.
TEST_F(UiImage, PreserveAspectFitsTheSpriteInsideTheRect) {
    Sprite s;
    s.texture = Texture::fromPixels(200, 100, std::vector<std::uint8_t>(200 * 100 * 4, 255));
    Image& img = image(root(), "Icon", {0, 0}, {300, 300});
    img.setSprite(s);
    img.setPreserveAspect(true);
    float lo = 1e9f, hi = -1e9f;
    for (const UiVertex& v : img.vertices()) {
        lo = std::min(lo, v.position.y);
        hi = std::max(hi, v.position.y);
    }
    EXPECT_FLOAT_EQ(hi - lo, 150);
    img.setNativeSize();
    EXPECT_EQ(rectOf(img.gameObject()).rect().size(), vec2(200, 100));
}

// Offset and size are divided by the texture's own dimensions: 64/256 and 32/128 are 0.25, 128/256
// and 64/128 are 0.5.
TEST(UiSprites, ARegionMapsToItsUvRect) {
    Sprite s;
    s.texture = Texture::fromPixels(256, 128, std::vector<std::uint8_t>(256 * 128 * 4, 0));
    s.region = UiRect{64, 32, 128, 64};
    EXPECT_EQ(s.uvRegion(), (UiRect{0.25f, 0.25f, 0.5f, 0.5f}));
}

// The paint function runs when the pixels are first needed, so the counter shows when that
// happens. Both sprites and raw images must be found, even on inactive objects.
TEST_F(UiImage, PaintAheadPaintsOnePendingPictureOfItsTargetAFrameThenStops) {
    int painted = 0;
    auto picture = [&] {
        return Texture::painted(4, 4, [&painted] {
            ++painted;
            return tumble::Image(4, 4);
        });
    };
    // A closed panel: a sprite, a raw image on an inactive child, and one already painted.
    GameObject& closed = addUiChild(root(), "Closed");
    closed.addComponent<Image>(Sprite{picture(), std::nullopt, vec4(0)});
    GameObject& hidden = addUiChild(closed, "Hidden");
    hidden.addComponent<RawImage>(picture());
    auto shown = picture();
    (void)shown->pixels();
    addUiChild(closed, "Shown").addComponent<Image>(Sprite{shown, std::nullopt, vec4(0)});
    hidden.setActive(false);
    closed.setActive(false);
    // Reading shown's pixels has already painted it once; resetting the counter leaves just the
    // work done by PaintAhead.
    painted = 0;

    PaintAhead& ahead = addUiChild(root(), "Ahead").addComponent<PaintAhead>();
    ahead.target = closed.ref();
    tw.step();
    EXPECT_EQ(painted, 1) << "one picture a frame";
    tw.step();
    EXPECT_EQ(painted, 2);
    EXPECT_TRUE(ahead.enabled());
    // The first two frames used up the two pending pictures. This one finds none, which is what
    // makes the component disable itself.
    tw.step();
    EXPECT_EQ(painted, 2) << "the painted one is not painted again";
    EXPECT_FALSE(ahead.enabled()) << "nothing left: it stops looking";
}

}  // namespace
}  // namespace tumble::ui
