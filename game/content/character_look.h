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
    Cap,      ///< a round cap with a peak over the face
    Crown,    ///< a golden ring with points
    BowTie,   ///< under the chin
    Glasses,  ///< two round rims in front of the eyes
};

enum class HairStyle {
    None,   ///< bald
    Short,  ///< a cap of hair over the top and back of the head
    Tuft,   ///< short hair with a curl on top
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
};

/// The look of the first, free character: red shirt, blue trousers, short brown hair.
inline CharacterLook defaultCharacterLook() { return CharacterLook{}; }

}  // namespace tumble
