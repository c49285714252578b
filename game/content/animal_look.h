#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/color.h"

namespace tumble {

/// The eight bones of an animal, in the order their objects are made (parents first):
/// the body hangs off the model, the head, the four legs and the tail off the body, the
/// jaw off the head. The bone objects are named as kAnimalBoneNames says.
enum class AnimalBone { Body, Head, Jaw, LegFL, LegFR, LegBL, LegBR, Tail };
inline constexpr int kAnimalBoneCount = 8;
inline constexpr const char* kAnimalBoneNames[kAnimalBoneCount] = {"body",  "head",  "jaw",  "legFL",
                                                                   "legFR", "legBL", "legBR", "tail"};

/// Unit meshes that a part scales to its size: a ball (an ellipsoid once scaled), a box
/// with rounded edges, a cone standing along y (apex up) and a cylinder along y.
enum class AnimalShape { Ball, Box, Cone, Cylinder };

/// Which colour of the look a part wears.
enum class AnimalPaint { Coat, Belly, Accent, Dark, White, Mouth };
inline constexpr int kAnimalPaintCount = 6;

/// One visible piece, placed in its bone's space. Sizes are full extents in world units
/// (a ball of size (0.2, 0.2, 0.2) is 0.2 across). A pair is mirrored to -x as well.
struct AnimalPart {
    AnimalBone bone;
    AnimalShape shape;
    vec3 size;
    vec3 at{0};
    vec3 turn{0};  ///< Euler degrees
    AnimalPaint paint = AnimalPaint::Coat;
    bool pair = false;
};

/// How the animal moves: walking on the bottom, or swimming in the sea (the legs paddle and
/// the body sways from side to side).
enum class AnimalGait { Walk, Swim };

/// What one animal looks like and how it sits, as data: a new animal needs no new code (see
/// buildAnimalTemplate). Model space: the animal faces +z, stands with its feet (or floats
/// with its belly) at y = 0 and x = 0 is its middle. Pivots of the right-hand legs are
/// given (x > 0); the left-hand ones mirror them.
struct AnimalLook {
    std::string name{};
    AnimalGait gait = AnimalGait::Walk;
    Color paints[kAnimalPaintCount]{};  ///< by AnimalPaint

    float bodyHeight = 0.5f;  ///< the body bone above the model's origin
    vec3 head{0};             ///< head pivot, body space
    vec3 jaw{0};              ///< jaw hinge, head space
    vec3 mouth{0};            ///< where the caught character hangs, head space
    vec3 legFront{0}, legBack{0};  ///< right-hand leg pivots, body space
    float legLength = 0.4f;        ///< pivot to sole
    float legThickness = 0.16f;
    vec3 tail{0};  ///< tail pivot, body space
    std::vector<AnimalPart> parts{};

    // What the enemy component of the template gets.
    float bodyOffsetY = 0;    ///< height of the root above the enemy container's origin
    float turningPoint = 3;   ///< half-width of the patrol
};

/// The four animals, by theme index (which is also the animal skin number): 0 a crocodile
/// that swims in the visible sea, 1 a bear, 2 a wolf and 3 a lion walking the bottom.
const std::vector<AnimalLook>& animalLooks();

/// The shark-like swimmer (SharkCtrl's animal).
const AnimalLook& sharkLook();

}  // namespace tumble
