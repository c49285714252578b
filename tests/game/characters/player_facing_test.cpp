#include <gtest/gtest.h>

#include "tests/game/characters/character_world.h"
#include "tests/support/anim_rig.h"

namespace tumble {
namespace {

using test::CharacterWorld;
using test::rotY;
using test::sameRotation;

TEST(PlayerFacing, EachFacingTurnsTheOuterBodyToItsWorldYaw) {
    CharacterWorld tw;
    // The stage turns the character; the facing is in the world, whatever the parent's turn.
    PlayerObjCtrl& p = tw.spawn(vec3(2, 0, 0), rotY(30));
    Transform& outer = p.outerRB->transform();
    EXPECT_TRUE(sameRotation(outer.rotation(), rotY(30 + 180))) << "a fresh clone faces the camera";
    struct Case {
        PlayerDirType dir;
        float yaw;
    };
    for (Case c : {Case{PlayerDirType::Back, 0}, Case{PlayerDirType::Right, 90}, Case{PlayerDirType::Left, 270},
                   Case{PlayerDirType::Front, 180}}) {
        SCOPED_TRACE(static_cast<int>(c.dir));
        p.look(c.dir);
        EXPECT_TRUE(sameRotation(outer.rotation(), rotY(c.yaw)));
    }
    // Facing the camera, the face (the head's +z) points at it (-z).
    tw.step();
    EXPECT_LT(p.allRigidbody[2]->transform().forward().z, -0.9f);

    p.look(PlayerDirType::Right);
    for (int bad : {4, -1, 7}) {
        p.look(static_cast<PlayerDirType>(bad));
        EXPECT_TRUE(sameRotation(outer.rotation(), rotY(90))) << bad;
    }
}

}  // namespace
}  // namespace tumble
