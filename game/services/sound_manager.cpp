/*
 * Turns named moments of play into calls on the world's Audio service, each looking up its clip in
 * gameSounds() and passing through play(). The music is started by polling: start() arms a flag
 * and update() retries until the sounds are ready. Coin ticks and impacts are thinned out before
 * they reach play(), the first by time and the second by the limiter.
 */
#include "game/services/sound_manager.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "game/content/game_sounds.h"
#include "game/services/game_settings.h"

namespace tumble {

void SoundManager::awake() {
    if (!claimInstance(*this)) return;
    applySoundSettings(world());
}

void SoundManager::start() {
    musicWaiting_ = true;
    startMusicWhenReady();
}

void SoundManager::update() { startMusicWhenReady(); }

void SoundManager::startMusicWhenReady() {
    // The sounds may still be in the making on their worker: the music starts once they are
    // there rather than hold up the first frames.
    if (!musicWaiting_ || !gameSoundsReady()) return;
    // Cleared before the service lookup, so a world without Audio is not asked again each frame.
    musicWaiting_ = false;
    if (Audio* audio = world().service<Audio>()) audio->playMusic(gameSounds().music);
}

void SoundManager::onDestroy() {
    // While the music still waits, gameSounds() is not touched here; later, only this manager's
    // own track is stopped.
    if (Instance.get() != this || musicWaiting_) return;
    if (Audio* audio = world().service<Audio>(); audio && audio->music() == gameSounds().music) audio->stopMusic();
}

void SoundManager::play(const SoundPtr& clip, float gain, float pan) {
    if (Audio* audio = world().service<Audio>()) audio->playEffect(clip, gain, pan);
}

void SoundManager::playPick() { play(gameSounds().pick); }
void SoundManager::playGate() { play(gameSounds().gate); }
void SoundManager::playCannon() { play(gameSounds().cannon); }
void SoundManager::playBounce() { play(gameSounds().bounce); }
void SoundManager::playExcellent() { play(gameSounds().excellent); }
void SoundManager::playSplash() { play(gameSounds().splash); }
void SoundManager::playBite() { play(gameSounds().bite); }

void SoundManager::playCoinTick() {
    const double now = world().time().time();
    // A negative value means no tick yet. After a tick at 2.00 s, one at 2.03 is dropped and one
    // at 2.06 plays; a dropped tick leaves lastCoinTick_ alone, so a fast stream still sounds.
    if (lastCoinTick_ >= 0 && now - lastCoinTick_ < kCoinTickGap) return;
    lastCoinTick_ = now;
    play(gameSounds().coin, 0.8f);
}

void SoundManager::playImpact(std::uintptr_t body, float speed, float x) {
    const float gain = limiter_.hit(body, speed, world().time().time());
    // The pan is limited to half: x = 2 gives 0.25, x = 6 gives 0.5.
    if (gain > 0) play(gameSounds().impact, gain, std::clamp(x / 8.0f, -0.5f, 0.5f));
}

}  // namespace tumble
