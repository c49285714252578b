/*
 * Builds the shared stage materials and hands the same set to all callers. The first call to
 * stageMaterials() runs makeStageMaterials(), which paints one named Material per field; later
 * calls return that stored set. The set is const but its pointers lead to mutable materials, so a
 * colour changed through one is seen by everything that holds it.
 */
#include "game/content/stage_materials.h"

#include "engine/render/color.h"
#include "engine/render/material.h"

namespace tumble {

namespace {

std::shared_ptr<Material> paint(Color c, const char* name) { return std::make_shared<Material>(c, name); }

// A soft, saturated palette that reads on a small screen against the pale backdrop: the
// things a player touches are warm, the fixed scenery is calm.
StageMaterials makeStageMaterials() {
    // The fields start as null pointers, so a material added to the struct must be painted here
    // too.
    StageMaterials m;
    // This and fixedBase below start with the same two colours as the Seaside theme in
    // visual_themes.cpp.
    m.dodai = paint(Color::hex(0xff8c5a), "stage_dodai");
    m.fixedBase = paint(Color::hex(0xc7938d), "stage_fixed_base");
    m.fixed = paint(Color::hex(0x8f9ac0), "stage_fixed");
    m.autoMove = paint(Color::hex(0x5cc8e8), "stage_auto_move");
    m.goalPlatform = paint(Color::hex(0x6fd39f), "stage_goal_platform");
    m.doorFrame = paint(Color::hex(0x8a5a44), "stage_door_frame");
    m.doorLeaf = paint(Color::hex(0xffc95c), "stage_door_leaf");
    m.doorKnob = paint(Color::hex(0x5b3a2e), "stage_door_knob");
    m.gate = paint(Color::hex(0x5d8df0), "stage_gate");
    m.cannon = paint(Color::hex(0x3f4360), "stage_cannon");
    m.cannonTrim = paint(Color::hex(0xf4c77e), "stage_cannon_trim");
    m.conveyor = paint(Color::hex(0x4b5069), "stage_conveyor");
    m.conveyorArrows = paint(Color::hex(0xffd866), "stage_conveyor_arrows");
    m.conveyorArrows->setLit(false);
    m.conveyorArrows->setTransparent(true);
    m.bouncy = paint(Color::hex(0xff6f98), "stage_bouncy");
    m.spinner = paint(Color::hex(0xa46ee8), "stage_spinner");
    m.railEnd = paint(Color::hex(0x6b7089), "stage_rail_end");
    return m;
}

}  // namespace

const StageMaterials& stageMaterials() {
    // A function-local static is initialised once, even when threads race to the first call.
    static const StageMaterials materials = makeStageMaterials();
    return materials;
}

}  // namespace tumble
