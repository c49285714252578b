/*
 * Checks the character's balloon: how long it stays shown, which side of the head it is on, and
 * how it sways. A small world struct spawns one character and gives direct access to its balloon,
 * whose local position and scale are read after simulated time. The sway moves the balloon as time
 * passes, so exact position checks are made before any time runs or while the sway is stopped.
 */
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "tests/game/characters/character_world.h"

namespace tumble {
namespace {

using test::CharacterWorld;

struct BalloonWorld : CharacterWorld {
    // These references are initialised in declaration order and each uses the one before it, so
    // they must not be reordered.
    PlayerObjCtrl& player = spawn();
    GameObject& balloon = *player.fukidashi;
    SpriteRenderer& sprite = *balloon.getComponent<SpriteRenderer>();

    vec3 at() const { return balloon.transform().localPosition(); }
    float scale() const { return balloon.transform().localScale().x; }
};

void expectNear(vec3 actual, vec3 expected, float tolerance = 1e-3f) {
    EXPECT_LT(glm::length(actual - expected), tolerance)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", " << expected.y
        << ", " << expected.z << ")";
}

TEST(PlayerBalloon, ShowsForThreeSecondsFromTheLastShowAndHidesAtOnce) {
    BalloonWorld tw;
    tw.player.showFukidashi(false);
    EXPECT_TRUE(tw.balloon.activeSelf());
    tw.simulate(2);
    tw.player.showFukidashi(false);  // a stage reload: the full 3 s again
    tw.simulate(2.9);
    // This is 4.9 s after the first show but 2.9 s after the second, so a timer left from the
    // first would already have hidden it.
    EXPECT_TRUE(tw.balloon.activeSelf());
    tw.simulate(0.2);
    EXPECT_FALSE(tw.balloon.activeSelf());

    tw.player.showFukidashi(false);
    tw.simulate(1);
    tw.player.hideFukidashi();  // the stage starts
    EXPECT_FALSE(tw.balloon.activeSelf());
    tw.balloon.setActive(true);  // whoever shows it now is not overruled by the old timer
    // Brings the time since the last show to 3.5 s, past the point where the cancelled timer would
    // have fired.
    tw.simulate(2.5);
    EXPECT_TRUE(tw.balloon.activeSelf());
}

TEST(PlayerBalloon, MirroringTwiceComesBackToTheTemplatesSide) {
    BalloonWorld tw;
    const vec3 start = tw.at();
    ASSERT_GT(start.x, 0) << "the template puts the balloon on the right of the head";
    ASSERT_FALSE(tw.sprite.flipX());

    tw.player.showFukidashi(true);
    EXPECT_EQ(tw.at(), vec3(-start.x, start.y, start.z));
    EXPECT_TRUE(tw.sprite.flipX()) << "the tail points back at the head";
    // Passing true flips the balloon from its present side rather than choosing a fixed one, so an
    // even number of calls restores the start.
    tw.player.showFukidashi(true);
    EXPECT_EQ(tw.at(), start);
    EXPECT_FALSE(tw.sprite.flipX());

    // With the sway running in between it returns to its side (the sway's offset aside).
    tw.player.showFukidashi(true);
    tw.simulate(0.3);
    tw.player.showFukidashi(true);
    EXPECT_GT(tw.at().x, 0);
    EXPECT_FALSE(tw.sprite.flipX());

    // Every clone starts from the template.
    PlayerObjCtrl& other = tw.spawn(vec3(3, 0, 0));
    EXPECT_EQ(other.fukidashi->transform().localPosition(), start);
    EXPECT_FALSE(other.fukidashi->getComponent<SpriteRenderer>()->flipX());
}

TEST(PlayerBalloon, SwaySwellsOutwardAndBackEverySecond) {
    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "mirrored, on the left" : "on the right");
        BalloonWorld tw;
        if (mirrored) tw.player.reverseFukidashi();
        const vec3 start = tw.at();
        // Outward means away from the head, so the sideways part changes sign with the side while
        // the rise stays the same.
        const vec3 out(start.x > 0 ? 0.1f : -0.1f, 0.06f, 0);
        tw.simulate(0.5);
        EXPECT_NEAR(tw.scale(), 1.2f, 1e-3f);
        expectNear(tw.at(), start + out);
        tw.simulate(0.5);
        EXPECT_NEAR(tw.scale(), 1, 1e-3f);
        expectNear(tw.at(), start);
        tw.simulate(0.5);
        expectNear(tw.at(), start + out);
    }
}

TEST(PlayerBalloon, DisablingStopsTheSwayWhereItStandsAndEnablingRestartsItFromThere) {
    BalloonWorld tw;
    const vec3 start = tw.at();
    tw.simulate(0.25);
    tw.player.setEnabled(false);
    const vec3 stopped = tw.at();
    const float stoppedScale = tw.scale();
    // Makes sure that the sway was well under way when stopped; otherwise the unchanged values
    // below would prove little.
    ASSERT_GT(stoppedScale, 1.05f);
    tw.simulate(0.7);
    EXPECT_EQ(tw.at(), stopped);
    EXPECT_EQ(tw.scale(), stoppedScale);

    tw.player.setEnabled(true);
    tw.step();
    EXPECT_LT(tw.scale(), 1.01f) << "the scale starts again from 1";
    // The step above already used 1/60 s, so this reaches 0.5 s after enabling, the peak of the
    // sway.
    tw.simulate(0.5 - 1.0 / 60);
    EXPECT_NEAR(tw.scale(), 1.2f, 1e-3f);
    // The full offset is added to the stopped position and not to the original one, which is why
    // the balloon now peaks higher than before.
    expectNear(tw.at(), stopped + vec3(0.1f, 0.06f, 0));
    EXPECT_GT(tw.at().y, start.y + 0.06f) << "it drifts on from where it stopped";
}

}  // namespace
}  // namespace tumble
