// The game's sounds are all there, named after their moments, audible and in range, and
// each starts, stops and (the music) loops without a click.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/clip_levels.h"
#include "game/content/game_sounds.h"
#include "game/services/sound_manager.h"

namespace tumble {
namespace {

TEST(GameSounds, EveryMomentHasItsSoundInRange) {
    const GameSounds& g = gameSounds();
    // The first item is the name the clip itself must carry, and it also labels the failure
    // messages.
    const std::pair<const char*, SoundPtr> all[] = {{"pick", g.pick},     {"gate", g.gate},   {"cannon", g.cannon},
                                                     {"impact", g.impact}, {"bounce", g.bounce},
                                                     {"excellent", g.excellent}, {"coin", g.coin},
                                                     {"splash", g.splash}, {"bite", g.bite},   {"music", g.music}};
    for (const auto& [name, clip] : all) {
        // A fatal check, because the lines below dereference the clip.
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->name, name);
        float peak = 0;
        for (float v : clip->samples) {
            // A NaN has to be caught here: std::max(peak, NaN) keeps the old peak, so the level
            // checks below would let it through.
            ASSERT_TRUE(std::isfinite(v)) << name;
            peak = std::max(peak, std::abs(v));
        }
        EXPECT_GT(peak, 0.2f) << name << " is audible";
        EXPECT_LE(peak, 0.81f) << name << " leaves headroom for the mix";
        // Pointers are compared, so the flag is true for the clip held in the music field, the one
        // that has to loop.
        EXPECT_EQ(clipFault(measureClip(*clip), clip == g.music), "") << name;
    }
    // Equality is allowed: a tick that ends just as the next may start does not overlap it.
    EXPECT_LE(g.coin->seconds(), SoundManager::kCoinTickGap) << "a tick is shorter than the gap between ticks";
    EXPECT_GT(g.music->seconds(), 10);
    EXPECT_LT(g.impact->seconds(), 0.25) << "a thud is over before the next may come";
}

}  // namespace
}  // namespace tumble
