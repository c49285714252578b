#pragma once
#include <cstdint>

#include "engine/audio/impact_limiter.h"
#include "engine/audio/sound_clip.h"
#include "engine/core/component.h"
#include "engine/core/world.h"

namespace tumble {

/// The game's one front for sound: a call per moment of play, the music loop from the
/// scene's start, and the impact limiter that keeps a tumbling ragdoll from machine-gunning.
/// Each call plays through the world's Audio service, which drops it while the sound is
/// off or held paused (focus lost, an advertisement up); without that service it does
/// nothing. One per scene (`SoundManager::Instance`).
class SoundManager : public Component, public Singleton<SoundManager> {
public:
    void playPick();       ///< a base was taken by the finger
    void playGate();       ///< the start gate opens
    void playCannon();     ///< the start cannon fires
    void playBounce();     ///< the bouncy object throws the character
    void playExcellent();  ///< the "excellent" banner
    /// One step of the coin count; ticks closer than kCoinTickGap are merged into one.
    void playCoinTick();
    void playSplash();  ///< the character drops into the sea
    void playBite();    ///< the enemy bites
    /// A body of the character hit something at `speed` (along the contact normal) at
    /// world x `x` (panned a little toward its side); the limiter decides whether it sounds
    /// and how loud.
    void playImpact(std::uintptr_t body, float speed, float x);

    ImpactLimiter& impactLimiter() { return limiter_; }

    static constexpr double kCoinTickGap = 0.05;  ///< seconds

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void play(const SoundPtr& clip, float gain = 1, float pan = 0);
    void startMusicWhenReady();

    ImpactLimiter limiter_;
    double lastCoinTick_ = -1;
    bool musicWaiting_ = false;  // started, the music not yet playing: its sound is being made
};

}  // namespace tumble
