#pragma once
#include <string>

#include "engine/audio/sound_clip.h"

namespace tumble {

/// What a clip's waveform says about how it will sound when played alone: how loud it gets,
/// whether it starts and stops without a click, and how smoothly it loops. Levels are in
/// full scale (1 is the loudest the output takes).
struct ClipLevels {
    float peak = 0;          ///< the loudest sample, absolute
    float rms = 0;           ///< over the whole clip
    float loudestRms = 0;    ///< of its loudest 10 ms: what the ear hears of a short sound
    float dc = 0;            ///< the mean sample: an offset the speaker pushes for nothing
    float startStep = 0;     ///< the jump from silence into the first sample
    float endStep = 0;       ///< the jump from the last sample into silence
    float seamStep = 0;      ///< from the last sample to the first, as a loop goes round
    /// The largest change from one sample to the next anywhere in the clip, for comparison
    /// with the steps above (filtered noise moves fast on its own).
    float largestStep = 0;
};

ClipLevels measureClip(const SoundClip& clip);

/// What is wrong with a clip of these levels, or an empty string: it reaches full scale
/// (clips), is too quiet to hear, carries an offset, or starts, ends or (when it `loops`)
/// goes round with a step big enough to click.
std::string clipFault(const ClipLevels& levels, bool loops);

}  // namespace tumble
