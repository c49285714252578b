#pragma once
#include <string>
#include <vector>

#include "engine/render/color.h"

namespace tumble {

/// Sizes of the figure in world units. The defaults make a chubby, big-headed figure about
/// one unit tall from the soles to the top of the hair; every skin may stretch them a little.
struct CharacterProportions {
    float legLength = 0.34f;  ///< sole to hip joint; thigh and shin take half each
    float legRadius = 0.046f;
    float pelvisRadius = 0.075f;
    float pelvisWidth = 0.22f;  ///< end to end, across the hips
    float chestLength = 0.22f;  ///< spine joint to neck
    float chestRadius = 0.1f;
    float headRadius = 0.17f;
    float armLength = 0.25f;  ///< shoulder to fingertips; upper and lower arm take half each
    float armRadius = 0.034f;
    float shoulderWidth = 0.25f;  ///< between the shoulder joints
};

/// Something worn on the figure, made of simple procedural meshes in the accent colour.
enum class Accessory {
    Cap,         ///< a round cap with a peak over the face
    Crown,       ///< a golden ring with points
    BowTie,      ///< under the chin
    Glasses,     ///< two round rims in front of the eyes
    TopHat,      ///< a tall hat with a brim
    Beanie,      ///< a knitted cap with a pompom
    SunHat,      ///< a wide flat brim with a low crown
    Scarf,       ///< a thick ring round the neck with a hanging end
    Horns,       ///< two small cones on the top of the head
    CatEars,     ///< two pointed ears
    BunnyEars,   ///< two long upright ears
    Halo,        ///< a ring floating over the head
    Antenna,     ///< a stalk with a ball on top
    Bandana,     ///< a band round the forehead with a knot at the back
    EyePatch,    ///< a dark patch over the right eye
    Nose,        ///< a big round nose
    Cape,        ///< a flat cloak down the back
    Mask,        ///< a band across the eyes
    Sunglasses,  ///< two dark lenses
    Belly,       ///< a round patch on the tummy
};

enum class HairStyle {
    None,      ///< bald
    Short,     ///< a cap of hair over the top and back of the head
    Tuft,      ///< short hair with a curl on top
    Long,      ///< short hair that falls down the back to the shoulders
    Spiky,     ///< short hair with spikes all over the crown
    Mohawk,    ///< a ridge of spikes front to back, the sides bald
    Bun,       ///< short hair with a ball on top
    Pigtails,  ///< short hair with a tail on each side
};

/// A second colour over the shirt.
enum class ShirtPattern {
    Plain,
    Stripes,  ///< rings round the chest
    Belt,     ///< a band at the waist with a buckle
    Buttons,  ///< a row of buttons down the front
};

/// What one character skin looks like: proportions, colours and what it wears. A skin is
/// data only: a new one needs no new code (see buildCharacterTemplate).
struct CharacterLook {
    std::string name = "Player";
    CharacterProportions body{};
    Color skin = Color::hex(0xffd6a5);
    Color blush = Color::hex(0xff9aa2);
    Color eyes = Color::hex(0x2b2d42);
    Color hair = Color::hex(0x6b4226);
    HairStyle hairStyle = HairStyle::Short;
    Color shirt = Color::hex(0xff6b6b);
    Color pants = Color::hex(0x4d96ff);
    Color shoes = Color::hex(0xfff1d6);
    Color accent = Color::hex(0xffd93d);  ///< accessories
    std::vector<Accessory> accessories{};
    ShirtPattern pattern = ShirtPattern::Plain;
    Color patternColor = Color::hex(0xffffff);
};

/// The look of the first, free character: red shirt, blue trousers, short brown hair.
inline CharacterLook defaultCharacterLook() { return CharacterLook{}; }

/// Every character skin in catalogue order, the free one first (defaultCharacterLook).
/// Each has its own name, colours and things worn, so that no two read alike at the size
/// of a skin button.
const std::vector<CharacterLook>& characterLooks();

}  // namespace tumble
