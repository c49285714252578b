// The animals' looks. Each is a few dozen simple shapes: big heads, short legs and strong
// silhouettes that read at phone size against the bottom of the room.
#include "game/content/animal_look.h"

namespace tumble {

namespace {

using enum AnimalBone;
using enum AnimalShape;
using enum AnimalPaint;

// The room's bottom, world y: the water line of the sea and the floor below it.
constexpr float kWaterLine = -3.6f, kFloor = -4.4f;

// size and at are both vec3, so swapping them still compiles. The paint comes before the turn, so
// a turned part has to name its paint even when it is Coat.
AnimalPart part(AnimalBone b, AnimalShape s, vec3 size, vec3 at, AnimalPaint p = Coat, vec3 turn = vec3(0)) {
    return AnimalPart{.bone = b, .shape = s, .size = size, .at = at, .turn = turn, .paint = p};
}
// Give the right-hand copy, x > 0. Recipe adds its twin with at.x, turn.y and turn.z negated: a
// wolf's ear at x 0.12 turned -12 about z gets one at -0.12 turned 12. Both stay on bone b, so a
// pair on a leg bone would not reach the opposite leg.
AnimalPart pair(AnimalBone b, AnimalShape s, vec3 size, vec3 at, AnimalPaint p = Coat, vec3 turn = vec3(0)) {
    AnimalPart a = part(b, s, size, at, p, turn);
    a.pair = true;
    return a;
}

/// Eyes with a white shine, on the head.
void eyes(std::vector<AnimalPart>& parts, vec3 at, float size) {
    parts.push_back(pair(Head, Ball, vec3(size), at, Dark));
    // The shine's centre lies just under the eye's surface, so part of it stands out: at size
    // 0.075 it is 0.035 from the eye's centre, against a radius of 0.0375. Its x shift is mirrored
    // too, so both shines sit slightly outwards.
    parts.push_back(pair(Head, Ball, vec3(size * 0.38f), at + vec3(0.012f, size * 0.22f, size * 0.38f), White));
}

AnimalLook crocodile() {
    // Swim makes walkClip and runClip choose the paddle, and buildFigure turns off the shadows of
    // the parts.
    AnimalLook a{.name = "Crocodile", .gait = AnimalGait::Swim};
    a.paints[int(Coat)] = Color::hex(0x58a55c);
    a.paints[int(Belly)] = Color::hex(0xd9e79a);
    a.paints[int(Accent)] = Color::hex(0x3f7d46);
    a.paints[int(Dark)] = Color::hex(0x1f2a24);
    a.paints[int(White)] = Color::hex(0xfffdf4);
    a.paints[int(Mouth)] = Color::hex(0xe0626b);
    a.bodyHeight = 0.3f;
    a.head = {0, 0.02f, 0.62f};
    // Pivots add up along the bones: at rest the hinge is at height 0.3 + 0.02 - 0.05 = 0.27 and z
    // 0.62 + 0.02 = 0.64 in model space.
    a.jaw = {0, -0.05f, 0.02f};
    // head.z + mouth.z, here 1.04, becomes the enemy's attackPosOffset, so moving either point
    // also changes how far short of the spot the run stops.
    a.mouth = {0, -0.06f, 0.42f};
    a.legFront = {0.3f, -0.06f, 0.38f};
    a.legBack = {0.3f, -0.06f, -0.4f};
    a.legLength = 0.2f;
    a.legThickness = 0.13f;
    a.tail = {0, 0, -0.68f};
    // Sizes apply before the turn: the tail cone, turned -90 about x, ends up 0.34 wide, 0.22 tall
    // and 0.95 long, with its apex pointing back. The teeth are cones turned 180 to point down;
    // they belong to the head, so they stay up when the jaw drops.
    a.parts = {
        part(Body, Ball, {0.66f, 0.4f, 1.5f}, {0, 0, 0}),
        part(Body, Ball, {0.56f, 0.24f, 1.3f}, {0, -0.1f, 0.02f}, Belly),
        pair(Body, Cone, {0.1f, 0.12f, 0.14f}, {0.12f, 0.19f, 0.22f}, Accent),
        pair(Body, Cone, {0.1f, 0.12f, 0.14f}, {0.11f, 0.19f, -0.3f}, Accent),
        part(Head, Box, {0.44f, 0.18f, 0.72f}, {0, 0.04f, 0.3f}),
        part(Head, Ball, {0.44f, 0.26f, 0.34f}, {0, 0.06f, 0.02f}),
        pair(Head, Ball, {0.15f, 0.15f, 0.15f}, {0.12f, 0.16f, 0.06f}),
        pair(Head, Ball, {0.05f, 0.04f, 0.05f}, {0.06f, 0.13f, 0.62f}, Dark),
        pair(Head, Cone, {0.035f, 0.07f, 0.035f}, {0.17f, -0.07f, 0.42f}, White, {180, 0, 0}),
        part(Jaw, Box, {0.4f, 0.1f, 0.66f}, {0, -0.03f, 0.3f}, Belly),
        part(Jaw, Box, {0.32f, 0.03f, 0.56f}, {0, 0.025f, 0.3f}, Mouth),
        part(Tail, Cone, {0.34f, 0.95f, 0.22f}, {0, -0.02f, -0.42f}, Coat, {-90, 0, 0}),
        pair(Tail, Cone, {0.07f, 0.1f, 0.1f}, {0.05f, 0.08f, -0.25f}, Accent),
    };
    // Has to come after the assignment to a.parts, which would discard anything added earlier. The
    // eyes sit 0.04 above and 0.04 ahead of the centres of two bumps of radius 0.075, and so stand
    // out of them.
    eyes(a.parts, {0.12f, 0.2f, 0.1f}, 0.08f);
    // Swims with its back and eyes just out of the water.
    a.bodyOffsetY = kWaterLine - 0.36f;
    a.turningPoint = 1.9f;
    return a;
}

AnimalLook bear() {
    AnimalLook a{.name = "Bear"};
    a.paints[int(Coat)] = Color::hex(0x9b6a43);
    a.paints[int(Belly)] = Color::hex(0xeccba2);
    a.paints[int(Accent)] = Color::hex(0xf2a0a0);
    a.paints[int(Dark)] = Color::hex(0x3a2a22);
    a.paints[int(White)] = Color::hex(0xfffdf4);
    a.paints[int(Mouth)] = Color::hex(0xd9545f);
    // Keeps the soles at y = 0: 0.52 - 0.12 (leg pivot) - 0.4 (leg length) = 0. If one of the
    // three changes, another must follow, or the paws sink or hover.
    a.bodyHeight = 0.52f;
    a.head = {0, 0.2f, 0.48f};
    a.jaw = {0, -0.12f, 0.2f};
    a.mouth = {0, -0.12f, 0.4f};
    a.legFront = {0.2f, -0.12f, 0.32f};
    a.legBack = {0.2f, -0.12f, -0.32f};
    a.legLength = 0.4f;
    a.legThickness = 0.22f;
    a.tail = {0, 0.12f, -0.55f};
    // At rest the mouth ball on the jaw spans -0.11 to -0.07 in head space, within the muzzle's
    // -0.16 to 0.04, so it comes into view as the jaw opens.
    a.parts = {
        part(Body, Ball, {0.74f, 0.64f, 1.14f}, {0, 0.02f, 0}),
        part(Body, Ball, {0.5f, 0.4f, 0.7f}, {0, -0.12f, 0.1f}, Belly),
        part(Head, Ball, {0.56f, 0.5f, 0.5f}, {0, 0.04f, 0.1f}),
        pair(Head, Ball, {0.18f, 0.18f, 0.1f}, {0.2f, 0.28f, 0.02f}),
        pair(Head, Ball, {0.1f, 0.1f, 0.06f}, {0.2f, 0.28f, 0.05f}, Accent),
        part(Head, Ball, {0.28f, 0.2f, 0.26f}, {0, -0.06f, 0.32f}, Belly),
        part(Head, Ball, {0.11f, 0.08f, 0.08f}, {0, 0.0f, 0.45f}, Dark),
        pair(Head, Cone, {0.04f, 0.07f, 0.04f}, {0.06f, -0.15f, 0.4f}, White, {180, 0, 0}),
        part(Jaw, Ball, {0.24f, 0.09f, 0.24f}, {0, -0.01f, 0.08f}, Belly),
        part(Jaw, Ball, {0.17f, 0.04f, 0.16f}, {0, 0.03f, 0.1f}, Mouth),
        part(Tail, Ball, {0.16f, 0.16f, 0.14f}, {0, 0, -0.03f}, Belly),
    };
    eyes(a.parts, {0.12f, 0.12f, 0.33f}, 0.075f);
    // The soles are at model height 0, so the root goes at the floor itself.
    a.bodyOffsetY = kFloor;
    a.turningPoint = 2.2f;
    return a;
}

AnimalLook wolf() {
    AnimalLook a{.name = "Wolf"};
    a.paints[int(Coat)] = Color::hex(0x8a93a8);
    a.paints[int(Belly)] = Color::hex(0xeef1f6);
    a.paints[int(Accent)] = Color::hex(0x5d6579);
    a.paints[int(Dark)] = Color::hex(0x262a36);
    a.paints[int(White)] = Color::hex(0xffffff);
    a.paints[int(Mouth)] = Color::hex(0xd9545f);
    a.bodyHeight = 0.58f;
    a.head = {0, 0.22f, 0.5f};
    a.jaw = {0, -0.1f, 0.2f};
    a.mouth = {0, -0.1f, 0.46f};
    a.legFront = {0.14f, -0.1f, 0.33f};
    a.legBack = {0.14f, -0.1f, -0.33f};
    a.legLength = 0.48f;
    a.legThickness = 0.14f;
    a.tail = {0, 0.1f, -0.52f};
    // The Belly ball at z 0.36 makes a pale chest: the body has narrowed there to a half-width of
    // about 0.18, and the ball's 0.22 stands out around it. The ears' -12 about z tips them
    // outwards.
    a.parts = {
        part(Body, Ball, {0.48f, 0.5f, 1.12f}, {0, 0, 0}),
        part(Body, Ball, {0.44f, 0.46f, 0.4f}, {0, 0.02f, 0.36f}, Belly),
        part(Head, Ball, {0.38f, 0.36f, 0.38f}, {0, 0.04f, 0.06f}),
        part(Head, Box, {0.2f, 0.14f, 0.36f}, {0, -0.04f, 0.3f}),
        part(Head, Ball, {0.08f, 0.07f, 0.07f}, {0, 0.01f, 0.49f}, Dark),
        pair(Head, Cone, {0.14f, 0.26f, 0.07f}, {0.12f, 0.28f, 0.0f}, Accent, {0, 0, -12}),
        pair(Head, Ball, {0.16f, 0.12f, 0.1f}, {0.13f, -0.06f, 0.08f}, Belly),
        pair(Head, Cone, {0.035f, 0.07f, 0.035f}, {0.06f, -0.12f, 0.44f}, White, {180, 0, 0}),
        part(Jaw, Box, {0.17f, 0.06f, 0.3f}, {0, -0.02f, 0.12f}, Belly),
        part(Jaw, Box, {0.12f, 0.025f, 0.24f}, {0, 0.015f, 0.12f}, Mouth),
        part(Tail, Ball, {0.2f, 0.2f, 0.56f}, {0, -0.06f, -0.22f}, Coat, {35, 0, 0}),
        part(Tail, Ball, {0.12f, 0.12f, 0.2f}, {0, -0.2f, -0.43f}, Belly, {35, 0, 0}),
    };
    eyes(a.parts, {0.1f, 0.1f, 0.2f}, 0.065f);
    a.bodyOffsetY = kFloor;
    a.turningPoint = 2.2f;
    return a;
}

AnimalLook lion() {
    AnimalLook a{.name = "Lion"};
    a.paints[int(Coat)] = Color::hex(0xf0b75a);
    a.paints[int(Belly)] = Color::hex(0xfae0a8);
    a.paints[int(Accent)] = Color::hex(0xb5552b);
    a.paints[int(Dark)] = Color::hex(0x4a2c1a);
    a.paints[int(White)] = Color::hex(0xffffff);
    a.paints[int(Mouth)] = Color::hex(0xd9545f);
    a.bodyHeight = 0.58f;
    a.head = {0, 0.24f, 0.52f};
    a.jaw = {0, -0.12f, 0.2f};
    a.mouth = {0, -0.12f, 0.42f};
    a.legFront = {0.18f, -0.1f, 0.34f};
    a.legBack = {0.18f, -0.1f, -0.34f};
    a.legLength = 0.48f;
    a.legThickness = 0.18f;
    a.tail = {0, 0.1f, -0.56f};
    // The big Accent ball is the mane: 0.78 across behind a face of 0.46, it shows 0.16 on either
    // side, while the face reaches 0.13 further forward.
    a.parts = {
        part(Body, Ball, {0.58f, 0.56f, 1.16f}, {0, 0, 0}),
        part(Body, Ball, {0.44f, 0.32f, 0.8f}, {0, -0.14f, 0.04f}, Belly),
        part(Head, Ball, {0.78f, 0.76f, 0.42f}, {0, 0.02f, -0.04f}, Accent),
        part(Head, Ball, {0.46f, 0.44f, 0.4f}, {0, 0.02f, 0.1f}),
        pair(Head, Ball, {0.14f, 0.14f, 0.07f}, {0.17f, 0.22f, 0.12f}),
        part(Head, Ball, {0.26f, 0.18f, 0.22f}, {0, -0.07f, 0.28f}, Belly),
        part(Head, Box, {0.11f, 0.07f, 0.06f}, {0, 0.0f, 0.39f}, Dark),
        pair(Head, Cone, {0.04f, 0.07f, 0.04f}, {0.06f, -0.15f, 0.38f}, White, {180, 0, 0}),
        part(Jaw, Ball, {0.22f, 0.08f, 0.22f}, {0, -0.01f, 0.08f}, Belly),
        part(Jaw, Ball, {0.15f, 0.035f, 0.15f}, {0, 0.025f, 0.1f}, Mouth),
        part(Tail, Cylinder, {0.05f, 0.55f, 0.05f}, {0, -0.12f, -0.18f}, Coat, {-40, 0, 0}),
        part(Tail, Ball, {0.14f, 0.16f, 0.14f}, {0, -0.33f, -0.37f}, Accent),
    };
    eyes(a.parts, {0.11f, 0.1f, 0.27f}, 0.07f);
    a.bodyOffsetY = kFloor;
    a.turningPoint = 2.2f;
    return a;
}

AnimalLook shark() {
    AnimalLook a{.name = "Shark", .gait = AnimalGait::Swim};
    a.paints[int(Coat)] = Color::hex(0x6e8fb3);
    a.paints[int(Belly)] = Color::hex(0xf1f4f8);
    a.paints[int(Accent)] = Color::hex(0x557395);
    a.paints[int(Dark)] = Color::hex(0x1d2330);
    a.paints[int(White)] = Color::hex(0xffffff);
    a.paints[int(Mouth)] = Color::hex(0xd9545f);
    a.bodyHeight = 0.3f;
    a.head = {0, 0, 0.5f};
    a.jaw = {0, -0.1f, 0.05f};
    a.mouth = {0, -0.08f, 0.3f};
    a.legFront = {0.22f, -0.1f, 0.2f};
    a.legBack = {0.12f, -0.12f, -0.45f};
    // At 0 Recipe adds neither limbs nor paws, but the leg bones are still made and animated.
    a.legLength = 0;  // fins instead of legs
    a.tail = {0, 0, -0.75f};
    // The side fins hang on LegFR and LegFL, so the paddle clip moves them. They are written as
    // two parts, mirrored by hand, because a pair would put both on one bone. Of the tail's Accent
    // cones, -40 points up and back, -140 down and back.
    a.parts = {
        part(Body, Ball, {0.5f, 0.52f, 1.6f}, {0, 0, -0.05f}),
        part(Body, Ball, {0.42f, 0.3f, 1.4f}, {0, -0.11f, 0}, Belly),
        part(Body, Cone, {0.06f, 0.4f, 0.34f}, {0, 0.36f, -0.05f}, Accent, {-20, 0, 0}),
        part(Head, Ball, {0.44f, 0.42f, 0.56f}, {0, 0.04f, 0.1f}),
        pair(Head, Cone, {0.03f, 0.05f, 0.03f}, {0.08f, -0.11f, 0.3f}, White, {180, 0, 0}),
        part(Jaw, Ball, {0.32f, 0.1f, 0.36f}, {0, -0.02f, 0.12f}, Belly),
        part(Jaw, Ball, {0.24f, 0.04f, 0.26f}, {0, 0.03f, 0.12f}, Mouth),
        part(LegFR, Cone, {0.05f, 0.34f, 0.22f}, {0.1f, -0.04f, 0}, Accent, {-40, 0, -60}),
        part(LegFL, Cone, {0.05f, 0.34f, 0.22f}, {-0.1f, -0.04f, 0}, Accent, {-40, 0, 60}),
        part(Tail, Cone, {0.22f, 0.5f, 0.2f}, {0, 0, -0.12f}, Coat, {-90, 0, 0}),
        part(Tail, Cone, {0.05f, 0.46f, 0.24f}, {0, 0.18f, -0.3f}, Accent, {-40, 0, 0}),
        part(Tail, Cone, {0.05f, 0.32f, 0.2f}, {0, -0.12f, -0.3f}, Accent, {-140, 0, 0}),
    };
    eyes(a.parts, {0.15f, 0.08f, 0.2f}, 0.06f);
    // This is -4.2, so the top of the body ball is at -4.2 + 0.3 + 0.26 = -3.64, just under the
    // water line, while the back fin is placed at -3.54, above it. buildSharkTemplate puts this
    // height on the model object.
    a.bodyOffsetY = kWaterLine - 0.6f;
    a.turningPoint = 3;
    return a;
}

}  // namespace

const std::vector<AnimalLook>& animalLooks() {
    // The position in this list is the theme index and skin number, so inserting an animal before
    // the end renumbers those after it.
    static const std::vector<AnimalLook> looks{crocodile(), bear(), wolf(), lion()};
    return looks;
}

const AnimalLook& sharkLook() {
    static const AnimalLook look = shark();
    return look;
}

}  // namespace tumble
