/*
 * Builds a character's visible parts from its look and its rig, then hangs them on body objects.
 * The constructor does all the building: limbs first, then the head, the shirt pattern and the
 * accessories, each step appending parts to the list of the bone that carries them. Positions are
 * measured from the centre of the bone's body, and sizes mostly scale with the head's or chest's
 * radius, so one recipe fits other proportions. `dress` later reads those lists without changing
 * them, so one wardrobe can dress many bodies with the same meshes and materials.
 */
#include "game/content/character_wardrobe.h"

#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"

namespace tumble {

namespace {

quat turn(float x, float y, float z) { return eulerDegrees(x, y, z); }

// Makes a new material at each call. Parts meant to recolour together must therefore share one
// returned pointer, as the arms, hands and face do with the skin.
std::shared_ptr<Material> paint(Color c, const char* name) { return std::make_shared<Material>(c, name); }

/// A capsule standing along the body's axis (y), or lying along x for axis 0.
quat alongAxis(int axis) { return axis == 0 ? turn(0, 0, 90) : axis == 2 ? turn(90, 0, 0) : identityRotation(); }

}  // namespace

// Sweeps a circle of `sides` steps along an arc of `segments` steps; both must be above zero,
// since they are divisors. The last row and column are vertices of their own even on a closed
// ring, so that the texture coordinates run to 1 instead of jumping back to 0 at the seam. 32 by 8
// steps give 33 * 9 = 297 vertices and 32 * 8 * 6 = 1536 indices. A partial arc is left open at
// its two ends.
std::shared_ptr<Mesh> makeRing(float radius, float tube, float fromDegrees, float toDegrees, int segments, int sides) {
    std::vector<vec3> positions, normals;
    std::vector<vec2> uvs;
    std::vector<std::uint32_t> indices;
    const float u0 = glm::radians(fromDegrees), u1 = glm::radians(toDegrees);
    for (int i = 0; i <= segments; ++i) {
        const float u = u0 + (u1 - u0) * i / segments;
        for (int j = 0; j <= sides; ++j) {
            const float v = glm::two_pi<float>() * j / sides;
            // Has length 1 by construction, so it serves both as the normal and as the direction
            // from the middle of the tube to its surface.
            const vec3 n(std::cos(v) * std::cos(u), std::cos(v) * std::sin(u), std::sin(v));
            positions.push_back(vec3(radius * std::cos(u), radius * std::sin(u), 0) + tube * n);
            normals.push_back(n);
            uvs.push_back({float(i) / segments, float(j) / sides});
        }
    }
    // (i, j), (i + 1, j), (i, j + 1) runs so that its normal points out of the tube.
    const auto at = [sides](int i, int j) { return std::uint32_t(i * (sides + 1) + j); };
    // Stops one short of the vertex loops, because each cell also uses the next row and column.
    for (int i = 0; i < segments; ++i)
        for (int j = 0; j < sides; ++j)
            indices.insert(indices.end(),
                           {at(i, j), at(i + 1, j), at(i, j + 1), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)});
    auto mesh = std::make_shared<Mesh>("ring");
    mesh->set(std::move(positions), std::move(normals), std::move(uvs), std::move(indices));
    return mesh;
}

// Fills the part lists once. Materials are made up front and handed on by shared pointer, so a
// garment that spans several bones stays one material.
CharacterWardrobe::CharacterWardrobe(const CharacterLook& look, const CharacterSkeleton& s) {
    using enum Bone;
    auto skin = paint(look.skin, "Skin"), shirt = paint(look.shirt, "Shirt"), pants = paint(look.pants, "Pants");
    auto shoes = paint(look.shoes, "Shoes");

    // Every limb wears its collider's capsule, sleeves and trousers a little fuller; a limb
    // reaches on into its joint, so that no gap opens there when the joint bends.
    auto limb = [&](Bone b, std::shared_ptr<Material> m, float fuller) {
        const BoneDef& d = s[b];
        // The pelvis has no parent joint to cover, so it keeps its collider's length.
        const float reach = d.parent >= 0 ? d.radius : 0;
        // `bodyOffset` runs from the joint to the body's centre, so its negative points back at
        // the joint. It must not be zero for a bone with a parent, or the normalisation breaks
        // down.
        const vec3 towardJoint = reach > 0 ? -glm::normalize(d.bodyOffset) : vec3(0);
        // The extra length goes to the joint end only: with radius 0.1, height 0.4 and `fuller` 1
        // the capsule is 0.5 long and moves 0.05 towards the joint, so its far end stays 0.2 from
        // the centre. The `fuller` term adds what the two caps grow by and leaves the straight
        // part as long as before. The part keeps the bone's name as a bare pointer, so that string
        // must outlive the wardrobe.
        add(b, {d.name, makeCapsule(d.radius * fuller, d.height + reach + 2 * d.radius * (fuller - 1)),
                std::move(m), towardJoint * (reach / 2), alongAxis(d.axis)});
    };
    limb(Pelvis, pants, 1.0f);
    limb(Chest, shirt, 1.0f);
    for (Bone arm : {UpperArmL, UpperArmR}) limb(arm, shirt, 1.12f);
    for (Bone arm : {LowerArmL, LowerArmR}) {
        limb(arm, skin, 1.0f);
        const BoneDef& d = s[arm];
        // Centred on the middle of the capsule's lower cap. With radius 0.04 and height 0.2 that
        // is y -0.06, and the hand ends at -0.114, a little past the arm's end at -0.1.
        add(arm, {"hand", makeSphere(d.radius * 1.35f), skin, vec3(0, -d.height / 2 + d.radius, 0)});
    }
    for (Bone leg : {UpperLegL, UpperLegR}) limb(leg, pants, 1.05f);
    for (Bone leg : {LowerLegL, LowerLegR}) {
        limb(leg, pants, 1.0f);
        const BoneDef& d = s[leg];
        const vec3 size(d.radius * 2.4f, d.radius * 1.3f, d.radius * 3.3f);
        // Raising the box by half its height puts the sole level with the capsule's lower end,
        // where the collider ends. The shift along z lets it reach 2.2 radii forward but only 1.1
        // back.
        add(leg, {"shoe", makeRoundedBox(size, d.radius * 0.6f), shoes,
                  vec3(0, -d.height / 2 + size.y / 2, d.radius * 0.55f)});
    }
    addHead(look, s, skin);
    // One material for the whole set, so recolouring it recolours the accessories together.
    auto accent = paint(look.accent, "Accent");
    addPattern(look, s);
    for (Accessory a : look.accessories) addAccessory(a, s, accent);
}

// Adds the shirt's decoration to the chest. Thickness and distance from the axis follow the
// chest's radius, but the heights are fixed distances from the body's centre and have to be
// adjusted by hand if the chest's proportions change much.
void CharacterWardrobe::addPattern(const CharacterLook& look, const CharacterSkeleton& s) {
    using enum Bone;
    if (look.pattern == ShirtPattern::Plain) return;
    auto colour = paint(look.patternColor, "Pattern");
    // The shirt's capsule runs straight from just below the chest joint to just under the
    // shoulders (see the limb above: it reaches half a radius into the joint).
    const BoneDef& chest = s[Chest];
    const float R = chest.radius;
    switch (look.pattern) {
        case ShirtPattern::Stripes: {
            auto stripe = makeRing(R, R * 0.12f, 0, 360, 32, 8);
            // The ring is made in the xy plane, so a quarter turn about x lays it around the
            // upright chest. Its tube is centred on the shirt's surface: half is sunk in, half
            // stands out by 0.12 R.
            for (float y : {-0.1f, -0.055f, -0.01f}) add(Chest, {"stripe", stripe, colour, vec3(0, y, 0), turn(90, 0, 0)});
            break;
        }
        case ShirtPattern::Belt:
            add(Chest, {"belt", makeRing(R * 1.01f, R * 0.16f, 0, 360, 32, 8), colour, vec3(0, -0.115f, 0),
                        turn(90, 0, 0)});
            // Reaches from R to 1.2 R in front, just beyond the belt's outer edge at 1.17 R, so
            // the belt does not hide it.
            add(Chest, {"buckle", makeRoundedBox(vec3(R * 0.5f, R * 0.4f, R * 0.2f), R * 0.06f), colour,
                        vec3(0, -0.115f, R * 1.1f)});
            break;
        case ShirtPattern::Buttons: {
            auto button = makeSphere(R * 0.11f);
            for (float y : {-0.09f, -0.045f, 0.0f}) add(Chest, {"button", button, colour, vec3(0, y, R * 0.98f)});
            break;
        }
        case ShirtPattern::Plain:
            break;
    }
}

// Places the face and hair around the centre of the head's sphere, with offsets as fractions of
// its radius `r`. The face comes first because a look without hair returns halfway through.
void CharacterWardrobe::addHead(const CharacterLook& look, const CharacterSkeleton& s,
                                const std::shared_ptr<Material>& skin) {
    using enum Bone;
    const float r = s[Head].radius;
    add(Head, {"face", makeSphere(r), skin});

    // Big dark eyes with a glint, rosy cheeks and a small smile, on the front (+z).
    auto eyes = paint(look.eyes, "Eyes");
    auto glint = paint(Color::hex(0xffffff), "Glint");
    // Unlit, so the highlight stays white even when the face is in shadow.
    glint->setLit(false);
    auto blush = paint(look.blush, "Blush");
    auto eye = makeSphere(r * 0.14f), dot = makeSphere(r * 0.045f), cheek = makeSphere(r * 0.13f);
    for (float side : {-1.0f, 1.0f}) {
        // About 0.97 r from the centre, just under the skin, so that only the front of the
        // flattened eye shows.
        const vec3 e(side * 0.36f * r, 0.06f * r, 0.9f * r);
        add(Head, {"eye", eye, eyes, e, identityRotation(), vec3(0.85f, 1.15f, 0.6f)});
        // The offset is not mirrored by `side`: both eyes catch the light on the same side, as
        // they would from a single lamp.
        add(Head, {"glint", dot, glint, e + vec3(0.04f * r, 0.06f * r, 0.08f * r)});
        add(Head, {"cheek", cheek, blush, vec3(side * 0.58f * r, -0.2f * r, 0.76f * r), identityRotation(),
                   vec3(1.3f, 0.75f, 0.4f)});
    }
    // The arc is centred on 270 degrees, the bottom of the ring, so its ends turn up. Swapping to
    // the range about 90 would make a frown.
    add(Head, {"smile", makeRing(0.17f * r, 0.035f * r, 205, 335, 16, 8), eyes, vec3(0, -0.13f * r, 0.955f * r),
               turn(-12, 0, 0)});

    if (look.hairStyle == HairStyle::None) return;
    auto hair = paint(look.hair, "Hair");
    const HairStyle style = look.hairStyle;
    // A larger sphere set back and up: it covers the crown and the back, and leaves the face.
    if (style != HairStyle::Mohawk)
        add(Head, {"hair", makeSphere(r * 1.07f), hair, vec3(0, 0.09f * r, -0.1f * r)});
    // A cone standing on the head's surface at `dir` (from the centre), pointing out.
    auto spike = [&](vec3 dir, float radius, float height) {
        // Callers may pass a direction of any length but zero. Both the distance from the centre
        // and `glm::rotation` need a unit vector.
        dir = glm::normalize(dir);
        add(Head, {"spike", makeCone(radius, height), hair, dir * (r * 1.0f + height * 0.3f),
                   glm::rotation(vec3(0, 1, 0), dir)});
    };
    switch (style) {
        case HairStyle::Tuft:
            add(Head, {"tuft", makeCone(r * 0.2f, r * 0.45f), hair, vec3(0.1f * r, 1.2f * r, 0.05f * r),
                       turn(20, 0, -25)});
            break;
        case HairStyle::Long:
            add(Head, {"long", makeSphere(r), hair, vec3(0, -0.45f * r, -0.35f * r), identityRotation(),
                       vec3(1.08f, 1.25f, 0.75f)});
            break;
        case HairStyle::Spiky:
            for (vec3 d : {vec3(0, 1, 0.1f), vec3(0.6f, 0.8f, 0), vec3(-0.6f, 0.8f, 0), vec3(0.3f, 0.7f, -0.6f),
                           vec3(-0.3f, 0.7f, -0.6f), vec3(0.35f, 0.85f, 0.45f), vec3(-0.35f, 0.85f, 0.45f)})
                spike(d, r * 0.2f, r * 0.5f);
            break;
        case HairStyle::Mohawk:
            for (int i = 0; i < 5; ++i) {
                // Gives -50, -20, 10, 40 and 70 degrees from straight up. Negative angles lean to
                // the front (+z), so the row runs from the forehead over the crown to the back.
                const float a = glm::radians(-50.0f + 30.0f * i);
                spike(vec3(0, std::cos(a), -std::sin(a)), r * 0.22f, r * 0.85f);
            }
            break;
        case HairStyle::Bun:
            add(Head, {"bun", makeSphere(r * 0.38f), hair, vec3(0, 1.12f * r, -0.25f * r)});
            break;
        case HairStyle::Pigtails:
            // The tilt is mirrored along with the position, so on both sides the lower end swings
            // outwards.
            for (float side : {-1.0f, 1.0f})
                add(Head, {"pigtail", makeSphere(r * 0.34f), hair, vec3(side * 1.05f * r, -0.05f * r, -0.3f * r),
                           turn(0, 0, side * 20), vec3(0.8f, 1.35f, 0.8f)});
            break;
        // `None` has already returned, and `Short` is just the base sphere added above.
        case HairStyle::None:
        case HairStyle::Short:
            break;
    }
}

// Adds one accessory to the head or the chest, in the accent colour except for dark lenses. Each
// is placed without regard to the others, so a look that combines several must choose ones that do
// not overlap.
void CharacterWardrobe::addAccessory(Accessory a, const CharacterSkeleton& s, const std::shared_ptr<Material>& accent) {
    using enum Bone;
    const float r = s[Head].radius;
    switch (a) {
        case Accessory::Cap:
            add(Head, {"cap", makeSphere(r * 1.12f), accent, vec3(0, 0.42f * r, -0.05f * r), identityRotation(),
                       vec3(1, 0.55f, 1)});
            add(Head, {"peak", makeCylinder(r * 0.55f, r * 0.07f), accent, vec3(0, 0.4f * r, 0.85f * r),
                       turn(-8, 0, 0), vec3(1, 1, 0.8f)});
            break;
        case Accessory::Crown: {
            const float y = 1.1f * r;
            add(Head, {"crown", makeCylinder(r * 0.5f, r * 0.26f), accent, vec3(0, y, 0)});
            auto point = makeCone(r * 0.1f, r * 0.24f);
            for (int i = 0; i < 5; ++i) {
                // Five points 72 degrees apart. Starting at 90 puts the first at +z, above the
                // middle of the face.
                const float u = glm::radians(90.0f + 72.0f * i);
                add(Head,
                    {"point", point, accent, vec3(0.42f * r * std::cos(u), y + 0.25f * r, 0.42f * r * std::sin(u))});
            }
            break;
        }
        case Accessory::BowTie: {
            const BoneDef& chest = s[Chest];
            const vec3 knot(0, chest.height / 2 - 0.04f, chest.radius * 0.95f);
            auto wing = makeCone(chest.radius * 0.35f, chest.radius * 0.6f);
            add(Chest, {"bow", wing, accent, knot + vec3(0.03f, 0, -0.005f), turn(0, 0, 90), vec3(1, 1, 0.6f)});
            // Subtracting flips x but still moves the wing back by 0.005, as on the other side.
            // The opposite turns make both cones point at the knot.
            add(Chest, {"bow", wing, accent, knot - vec3(0.03f, 0, 0.005f), turn(0, 0, -90), vec3(1, 1, 0.6f)});
            add(Chest, {"knot", makeSphere(chest.radius * 0.18f), accent, knot});
            break;
        }
        case Accessory::Glasses: {
            // Centred on the same x and y as the eyes, and wide enough to frame them: 0.2 r
            // against an eye's half height of about 0.16 r.
            auto rim = makeRing(0.2f * r, 0.03f * r, 0, 360, 24, 8);
            for (float side : {-1.0f, 1.0f})
                add(Head, {"rim", rim, accent, vec3(side * 0.36f * r, 0.06f * r, 1.0f * r)});
            // The rims' outer edges leave a gap of about 0.26 r, so a bridge of 0.3 r runs
            // slightly into both.
            add(Head, {"bridge", makeCapsule(0.025f * r, 0.3f * r), accent, vec3(0, 0.1f * r, 1.02f * r),
                       turn(0, 0, 90)});
            break;
        }
        case Accessory::TopHat:
            add(Head, {"brim", makeCylinder(r * 0.95f, r * 0.06f), accent, vec3(0, 0.86f * r, -0.02f * r)});
            add(Head, {"crown", makeCylinder(r * 0.6f, r * 0.85f), accent, vec3(0, 1.3f * r, -0.02f * r)});
            break;
        case Accessory::Beanie:
            add(Head, {"beanie", makeSphere(r * 1.1f), accent, vec3(0, 0.3f * r, -0.05f * r), identityRotation(),
                       vec3(1, 0.78f, 1)});
            // The flattened sphere below tops out at 0.3 r + 1.1 r * 0.78 = 1.158 r, which is
            // where the pompom is centred.
            add(Head, {"pompom", makeSphere(r * 0.24f), accent, vec3(0, 1.16f * r, -0.05f * r)});
            break;
        case Accessory::SunHat:
            add(Head, {"brim", makeCylinder(r * 1.65f, r * 0.05f), accent, vec3(0, 0.72f * r, 0)});
            add(Head, {"crown", makeSphere(r * 0.82f), accent, vec3(0, 0.8f * r, 0), identityRotation(),
                       vec3(1, 0.7f, 1)});
            break;
        case Accessory::Scarf: {
            const BoneDef& chest = s[Chest];
            const float R = chest.radius;
            // The tube reaches out to 1.08 R, so it shows around a chest of radius R.
            add(Chest, {"scarf", makeRing(R * 0.8f, R * 0.28f, 0, 360, 28, 10), accent,
                        vec3(0, chest.height / 2 - 0.01f, 0), turn(90, 0, 0)});
            add(Chest, {"tail", makeRoundedBox(vec3(R * 0.5f, R * 1.1f, R * 0.22f), R * 0.1f), accent,
                        vec3(R * 0.35f, chest.height / 2 - 0.07f, R * 0.95f), turn(-8, 0, 8)});
            break;
        }
        case Accessory::Horns:
            // A negative turn about z leans a cone towards +x, hence `-side` to spread the horns
            // apart.
            for (float side : {-1.0f, 1.0f})
                add(Head, {"horn", makeCone(r * 0.15f, r * 0.5f), accent, vec3(side * 0.5f * r, 1.12f * r, 0.1f * r),
                           turn(0, 0, -side * 22)});
            break;
        case Accessory::CatEars:
            for (float side : {-1.0f, 1.0f})
                add(Head, {"ear", makeCone(r * 0.32f, r * 0.55f, 4), accent, vec3(side * 0.58f * r, 1.08f * r, -0.05f * r),
                           turn(0, 45, -side * 28), vec3(1, 1, 0.45f)});
            break;
        case Accessory::BunnyEars:
            for (float side : {-1.0f, 1.0f})
                add(Head, {"ear", makeCapsule(r * 0.16f, r * 1.0f), accent,
                           vec3(side * 0.36f * r, 1.35f * r, -0.05f * r), turn(0, 0, -side * 12), vec3(1, 1, 0.55f)});
            break;
        case Accessory::Halo:
            // The underside is at 1.38 r, clear of the base hair, whose top is at 1.16 r.
            add(Head, {"halo", makeRing(r * 0.55f, r * 0.07f, 0, 360, 28, 8), accent, vec3(0, 1.45f * r, 0),
                       turn(90, 0, 0)});
            break;
        case Accessory::Antenna:
            // Spans about 0.925 r to 1.475 r, so its foot is sunk in the head and its tip ends
            // inside the ball.
            add(Head, {"stalk", makeCapsule(r * 0.045f, r * 0.55f), accent, vec3(0, 1.2f * r, 0)});
            add(Head, {"ball", makeSphere(r * 0.15f), accent, vec3(0, 1.52f * r, 0)});
            break;
        case Accessory::Bandana:
            add(Head, {"band", makeCylinder(r * 1.02f, r * 0.24f), accent, vec3(0, 0.42f * r, -0.06f * r),
                       turn(-8, 0, 0)});
            add(Head, {"knot", makeSphere(r * 0.16f), accent, vec3(0, 0.45f * r, -1.05f * r)});
            break;
        case Accessory::EyePatch:
            add(Head, {"patch", makeCylinder(r * 0.2f, r * 0.05f), accent, vec3(0.36f * r, 0.07f * r, 0.97f * r),
                       turn(90, 0, 0)});
            // The right-hand turn applies first: the ring is tilted in its own frame, then laid
            // flat. Together they slope the strap down towards +x, the side of the patch; swapping
            // the factors would tilt it differently.
            add(Head, {"strap", makeRing(r * 1.01f, r * 0.025f, 0, 360, 32, 6), accent, vec3(0, 0.28f * r, 0),
                       turn(90, 0, 0) * turn(0, -20, 0)});
            break;
        case Accessory::Nose:
            add(Head, {"nose", makeSphere(r * 0.2f), accent, vec3(0, -0.06f * r, 1.0f * r)});
            break;
        case Accessory::Cape: {
            const BoneDef& chest = s[Chest];
            const float R = chest.radius;
            // Hangs from 0.55 to -1.15 chest heights about the body's centre before its slight
            // tilt, so it starts at the shoulders and falls well below the chest.
            add(Chest, {"cape", makeRoundedBox(vec3(R * 2.3f, chest.height * 1.7f, R * 0.12f), R * 0.05f), accent,
                        vec3(0, -chest.height * 0.3f, -R * 1.05f), turn(-6, 0, 0)});
            break;
        }
        case Accessory::Mask: {
            auto rim = makeRing(0.2f * r, 0.09f * r, 0, 360, 24, 8);
            // Turning each rim 20 degrees outwards lets it follow the curve of the head.
            for (float side : {-1.0f, 1.0f})
                add(Head, {"mask", rim, accent, vec3(side * 0.36f * r, 0.06f * r, 0.93f * r), turn(0, side * 20, 0)});
            add(Head, {"bridge", makeCapsule(0.07f * r, 0.4f * r), accent, vec3(0, 0.1f * r, 0.97f * r),
                       turn(0, 0, 90)});
            break;
        }
        case Accessory::Sunglasses: {
            // A material of its own, so the lenses stay dark whatever the accent colour is.
            auto lens = paint(Color::hex(0x1d1b33), "Lens");
            auto disc = makeSphere(0.22f * r);
            for (float side : {-1.0f, 1.0f})
                add(Head, {"lens", disc, lens, vec3(side * 0.36f * r, 0.08f * r, 0.98f * r), identityRotation(),
                           vec3(1.1f, 0.85f, 0.35f)});
            add(Head, {"bridge", makeCapsule(0.03f * r, 0.3f * r), accent, vec3(0, 0.12f * r, 1.03f * r),
                       turn(0, 0, 90)});
            break;
        }
        case Accessory::Belly: {
            const BoneDef& chest = s[Chest];
            // Comes out to about 1.045 chest radii in front, so only a shallow patch shows through
            // the shirt.
            add(Chest, {"belly", makeSphere(chest.radius * 0.7f), accent, vec3(0, -0.06f, chest.radius * 0.45f),
                        identityRotation(), vec3(1, 1, 0.85f)});
            break;
        }
    }
}

// `body` must be the object at the centre of the limb, not the bone's pivot, because the stored
// positions are measured from there. Each call adds new children without looking for earlier ones,
// so dressing the same body twice doubles its parts. A bone with no parts adds nothing.
void CharacterWardrobe::dress(GameObject& body, Bone bone, int layer) const {
    for (const Part& p : parts_[static_cast<int>(bone)]) {
        GameObject& o = body.addChild(p.name);
        o.setLayer(layer);
        o.transform().setLocalPosition(p.position);
        o.transform().setLocalRotation(p.rotation);
        o.transform().setLocalScale(p.scale);
        o.addComponent<MeshRenderer>(p.mesh, p.material);
    }
}

}  // namespace tumble
