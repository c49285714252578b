// The character catalogue: twenty-four looks, each told apart at a glance by its colours,
// its hair and what it wears.
#include <vector>

#include "game/content/character_look.h"

namespace tumble {

namespace {

using enum Accessory;
using H = HairStyle;
using P = ShirtPattern;

Color hex(unsigned rgb) { return Color::hex(rgb); }

// One catalogue line, filled by position in the table below, so the field order is part of the
// table's format. The colours are plain unsigned values side by side: swapping shirt and pants in
// a row, or reordering these fields, still compiles and just recolours the look.
struct LookRow {
    const char* name;
    unsigned skin, hair;
    HairStyle hairStyle;
    unsigned shirt, pants, shoes, accent;
    std::vector<Accessory> accessories;
    // From here on a row may stop early and take these defaults. A row that needs a later field
    // must spell out the ones before it: "Kitty" writes P::Plain and 0xffffff only to reach
    // tiny().
    ShirtPattern pattern = P::Plain;
    unsigned patternColor = 0xffffff;
    CharacterProportions body{};
};

// Copies a row field by field into a look. Blush and eyes have no column, so every look keeps the
// CharacterLook defaults for them; a field added to LookRow has no effect until it is copied here
// too.
CharacterLook make(const LookRow& s) {
    CharacterLook l;
    l.name = s.name;
    l.skin = hex(s.skin);
    l.hair = hex(s.hair);
    l.hairStyle = s.hairStyle;
    l.shirt = hex(s.shirt);
    l.pants = hex(s.pants);
    l.shoes = hex(s.shoes);
    l.accent = hex(s.accent);
    l.accessories = s.accessories;
    l.pattern = s.pattern;
    l.patternColor = hex(s.patternColor);
    l.body = s.body;
    return l;
}

// Wider but shorter than the default: by makeCharacterSkeleton's sums the height is 0.3 + 0.04 +
// 0.06 + 0.22 + 1.88 * 0.17, about 0.94 against 0.98. The shoulder joints stay 0.125 from the
// middle, just outside the 0.118 chest radius.
CharacterProportions chubby() {
    CharacterProportions b;
    b.chestRadius = 0.118f;
    b.pelvisRadius = 0.088f;
    b.pelvisWidth = 0.25f;
    b.legLength = 0.3f;
    return b;
}

// The longer legs and chest outweigh the smaller head, giving a height of about 1.05.
CharacterProportions lanky() {
    CharacterProportions b;
    b.legLength = 0.4f;
    b.legRadius = 0.04f;
    b.chestLength = 0.25f;
    b.chestRadius = 0.088f;
    b.armLength = 0.28f;
    b.headRadius = 0.16f;
    return b;
}

// The bigger head wins back part of what the legs and chest lose, so the figure is still about
// 0.93 tall.
CharacterProportions tiny() {
    CharacterProportions b;
    b.legLength = 0.28f;
    b.chestLength = 0.2f;
    b.headRadius = 0.185f;
    return b;
}

std::vector<CharacterLook> buildLooks() {
    const unsigned fair = 0xffd6a5, tan = 0xe8b07a, brown = 0xa86b45, deep = 0x6e4430;
    // Row order is catalogue order. The first row repeats the default values of CharacterLook,
    // which defaultCharacterLook returns, so change both together. An empty {} for accessories is
    // needed wherever a pattern follows, as in "Punk".
    const std::vector<LookRow> rows = {
        {"Player", fair, 0x6b4226, H::Short, 0xff6b6b, 0x4d96ff, 0xfff1d6, 0xffd93d, {}},
        {"Sporty", tan, 0x2b1d14, H::Short, 0x3ec46d, 0xffffff, 0xff5a5f, 0x2f6fe4, {Cap}, P::Stripes, 0xffffff},
        {"Princess", fair, 0xffd23f, H::Long, 0xff8fc7, 0xff8fc7, 0xffffff, 0xffc93c, {Crown}},
        {"Scholar", fair, 0x8a5a2b, H::Tuft, 0xf4f1ea, 0x7a5230, 0x4a3426, 0xd7263d, {Glasses, BowTie}, P::Buttons, 0x2b2d42},
        {"Punk", tan, 0xff3fa4, H::Mohawk, 0x2b2d42, 0x3d3d5c, 0x1b1b2f, 0xc0c0d0, {}, P::Belt, 0xc0c0d0},
        {"Magician", fair, 0x1b1b2f, H::Short, 0x2b2d42, 0x2b2d42, 0x1b1b2f, 0x2b2d42, {TopHat, BowTie, Cape}, P::Buttons, 0xffd93d},
        {"Snowy", fair, 0xc97b3c, H::Short, 0x5fa8ff, 0x2f4a8a, 0xffffff, 0xff4f5a, {Beanie, Scarf}},
        {"Imp", 0xff8a7a, 0x3b0d11, H::Spiky, 0xd7263d, 0x2b2d42, 0x2b2d42, 0xfff4e0, {Horns}},
        {"Kitty", fair, 0xf6a04d, H::Short, 0xffb347, 0xfff1d6, 0xffb347, 0xff8fb8, {CatEars, Belly}, P::Plain, 0xffffff, tiny()},
        {"Angel", fair, 0xfff1a8, H::Bun, 0xffffff, 0xf2f2ff, 0xffe066, 0xffd93d, {Halo}},
        {"Robot", 0xb8c4d6, 0x000000, H::None, 0x7d8fa8, 0x55657d, 0x3b4658, 0xff5a5f, {Antenna}, P::Buttons, 0x6ee7ff},
        {"Pirate", tan, 0x2b1d14, H::Short, 0xffffff, 0x3b3355, 0x2b1d14, 0x1b1b2f, {Bandana, EyePatch}, P::Stripes, 0xd7263d},
        {"Bunny", fair, 0xffffff, H::Short, 0xffc2e0, 0xffffff, 0xffc2e0, 0xfff5fa, {BunnyEars, Belly}, P::Plain, 0xffffff, tiny()},
        {"Alien", 0x8ee07a, 0x000000, H::None, 0x8f5bd8, 0x5a3d9a, 0xd0c4ff, 0x5a3d9a, {Antenna, Sunglasses}, P::Belt, 0xd0c4ff, lanky()},
        {"Ninja", tan, 0x1b1b2f, H::Short, 0x1b1b2f, 0x1b1b2f, 0x1b1b2f, 0xd7263d, {Bandana}, P::Belt, 0xd7263d},
        {"Twins", fair, 0xd9482b, H::Pigtails, 0xffe14d, 0x4d96ff, 0xff6b6b, 0xff6b6b, {}, P::Stripes, 0xff6b6b},
        {"Dancer", brown, 0x1b1b2f, H::Bun, 0xa25bd8, 0x2b2d42, 0xffffff, 0xffd93d, {}, P::Belt, 0xffd93d},
        {"King", fair, 0xbfbfbf, H::Short, 0xb0203a, 0xffe8c2, 0x3b2a1e, 0xffc93c, {Crown, Cape}, P::Buttons, 0xffc93c, chubby()},
        {"Zombie", 0x9ccf8c, 0x3d5a2e, H::Tuft, 0x6b8aa8, 0x5b4a3a, 0x3b3b3b, 0x8b1e1e, {}, P::Belt, 0x3b2a1e},
        {"Clown", fair, 0xff5a1f, H::Spiky, 0xffe14d, 0x3ec46d, 0xff5a5f, 0xff2e3e, {Nose, BowTie}, P::Stripes, 0x3ec46d, chubby()},
        {"Farmer", deep, 0x2b1d14, H::Short, 0xd7263d, 0x3a6fc4, 0x6b4226, 0xf2cf6b, {SunHat}, P::Belt, 0x6b4226},
        {"Skater", brown, 0x3de0c9, H::Spiky, 0xff8c42, 0x4a4a6a, 0xffffff, 0xffffff, {Glasses}, P::Stripes, 0xffffff, lanky()},
        {"Hero", tan, 0x2b1d14, H::Short, 0x2f6fe4, 0x2f6fe4, 0xd7263d, 0xd7263d, {Mask, Cape}, P::Belt, 0xffd93d},
        {"Golden", 0xffd36b, 0xffb400, H::Short, 0xffc21a, 0xffb400, 0xffb400, 0xfff3b0, {Crown, Sunglasses}, P::Buttons, 0xfff3b0},
    };
    std::vector<CharacterLook> looks;
    looks.reserve(rows.size());
    for (const LookRow& s : rows) looks.push_back(make(s));
    return looks;
}

}  // namespace

const std::vector<CharacterLook>& characterLooks() {
    // Built on the first call and kept for the life of the program, so callers may hold the
    // reference or pointers to its elements.
    static const std::vector<CharacterLook> looks = buildLooks();
    return looks;
}

}  // namespace tumble
