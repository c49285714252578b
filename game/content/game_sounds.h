#pragma once
#include "engine/audio/sound_clip.h"

namespace tumble {

/// Every sound of the game, made in code (see game_sounds.cpp): each clip is named after
/// its moment, which is what recordings of a run show.
struct GameSounds {
    SoundPtr pick;       ///< "pick": a soft click as a base is taken
    SoundPtr gate;       ///< "gate": the start gate's clack
    SoundPtr cannon;     ///< "cannon": the start cannon's boom
    SoundPtr impact;     ///< "impact": a thud of the ragdoll (played louder or softer)
    SoundPtr bounce;     ///< "bounce": the bouncy object's boing
    SoundPtr excellent;  ///< "excellent": the fanfare under the banner
    SoundPtr coin;       ///< "coin": one tick of the coin count
    SoundPtr splash;     ///< "splash": the character dropping into the sea
    SoundPtr bite;       ///< "bite": the animal's chomp
    SoundPtr music;      ///< "music": the loop under the game (about 17 s)
};

/// Makes every sound afresh.
GameSounds makeGameSounds();
/// Starts making the sounds on a worker thread (where the platform has threads), so that the
/// first frame does not wait for them; call it early, from the main thread, at most once.
void prepareGameSounds();
/// Whether gameSounds() would return without waiting for the worker.
bool gameSoundsReady();
/// Made on first use or by prepareGameSounds (see bench_audio for the cost), then shared and
/// never changed. Main thread only; waits for the worker if it is still at them.
const GameSounds& gameSounds();

}  // namespace tumble
