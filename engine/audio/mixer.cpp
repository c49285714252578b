/*
 * Keeps a fixed set of voice slots, id 0 marking a free one, and sums them into a stereo block on
 * demand. play() fills a slot and stop() only starts a countdown; mix() works out a gain ramp per
 * group, lets mixVoice() add each voice, then applies the pause level and the clamp. Unless play()
 * takes it over, a slot is freed only while mixing, so a stopped voice still counts as playing
 * until its fade has been mixed.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace tumble {

namespace {
// About 5 ms: long enough not to click, short enough to read as a stop.
constexpr int kStopFadeFrames = kAudioSampleRate / 200;
}  // namespace

Mixer::Mixer(int maxVoices) : voices_(static_cast<size_t>(maxVoices)), audibleFrames_(kPauseFadeFrames) {
    assert(maxVoices > 0 && "a mixer needs at least one voice");
}

VoiceId Mixer::play(VoiceParams params) {
    // Empty clips must stay out: a looping one would keep mixVoice() running for ever, since each
    // run would be 0 frames long.
    if (!params.clip || params.clip->samples.empty()) return 0;
    Voice* slot = nullptr;
    for (Voice& v : voices_)
        if (v.id == 0) {
            slot = &v;
            break;
        }
    if (!slot) {
        // The oldest effect has had the longest say: ids only grow.
        for (Voice& v : voices_)
            if (v.group == AudioGroup::Effects && (!slot || v.id < slot->id)) slot = &v;
        // Reached only when every slot holds music.
        if (!slot) return 0;
    }
    const float pan = std::clamp(params.pan, -1.0f, 1.0f);
    *slot = Voice{};
    slot->id = ++lastId_;
    slot->clip = std::move(params.clip);
    slot->group = params.group;
    // Equal power: a centred voice gives each side 1/sqrt(2) of its gain.
    slot->left = params.gain * std::sqrt((1 - pan) / 2);
    slot->right = params.gain * std::sqrt((1 + pan) / 2);
    slot->loop = params.loop;
    return slot->id;
}

void Mixer::stop(VoiceId id) {
    if (id == 0) return;
    // A voice already fading is left alone, so a second stop does not restart its fade.
    for (Voice& v : voices_)
        if (v.id == id && v.fadeLeft < 0) v.fadeLeft = kStopFadeFrames;
}

void Mixer::stopGroup(AudioGroup group) {
    for (Voice& v : voices_)
        if (v.id != 0 && v.group == group) stop(v.id);
}

bool Mixer::isPlaying(VoiceId id) const {
    if (id == 0) return false;
    return std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
}

int Mixer::activeVoices() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id != 0; }));
}

void Mixer::setGroupGain(AudioGroup group, float gain) { groups_[static_cast<int>(group)].target = std::max(0.0f, gain); }

void Mixer::mixVoice(Voice& v, float* out, int frames, float g0, float dg) {
    const std::vector<float>& s = v.clip->samples;
    const size_t n = s.size();
    int i = 0;
    while (i < frames) {
        // Run to the end of the clip (or of the block) without a bounds test per sample.
        const int run = static_cast<int>(std::min<size_t>(static_cast<size_t>(frames - i), n - v.position));
        const float* src = s.data() + v.position;
        float* dst = out + 2 * i;
        if (v.fadeLeft < 0) {
            for (int k = 0; k < run; ++k) {
                const float x = src[k] * (g0 + dg * static_cast<float>(i + k));
                dst[2 * k] += x * v.left;
                dst[2 * k + 1] += x * v.right;
            }
        } else {
            const int fadeRun = std::min(run, v.fadeLeft);
            for (int k = 0; k < fadeRun; ++k) {
                // The first faded frame has the factor 240/240 and the last 1/240; fadeLeft
                // carries the count over a loop's wrap or into the next block.
                const float fade = static_cast<float>(v.fadeLeft - k) / kStopFadeFrames;
                const float x = src[k] * (g0 + dg * static_cast<float>(i + k)) * fade;
                dst[2 * k] += x * v.left;
                dst[2 * k + 1] += x * v.right;
            }
            v.fadeLeft -= fadeRun;
            if (v.fadeLeft == 0) {
                // The reset gives up this voice's share of the clip, which may free the samples
                // that s refers to, so the return must follow at once.
                v = Voice{};
                return;
            }
        }
        v.position += static_cast<size_t>(run);
        i += run;
        if (v.position >= n) {
            if (!v.loop) {
                v = Voice{};
                return;
            }
            v.position = 0;
        }
    }
}

void Mixer::mix(float* out, int frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    if (frames <= 0) return;
    // Pausing, only the frames of the fade-out still play; the voices hold where it ends.
    const int n = paused_ ? std::min(frames, audibleFrames_) : frames;
    // Once the pause fade is over, this return comes before the group ramps, so a gain set during
    // the pause glides in at the resume.
    if (n == 0) return;
    std::array<float, kAudioGroupCount> g0{}, dg{};
    for (int g = 0; g < kAudioGroupCount; ++g) {
        g0[g] = groups_[g].current;
        // The ramp spans the n frames really mixed: from 1 to 0 over 512 frames, each is 1/512
        // lower, and the next block starts exactly at the target.
        dg[g] = (groups_[g].target - groups_[g].current) / static_cast<float>(n);
        groups_[g].current = groups_[g].target;
    }
    for (Voice& v : voices_) {
        if (v.id == 0) continue;
        const int g = static_cast<int>(v.group);
        mixVoice(v, out, n, g0[g], dg[g]);
    }
    if (paused_ || audibleFrames_ < kPauseFadeFrames) {
        for (int i = 0; i < n; ++i) {
            // Pausing at full level with a 512-frame block mixes 240 frames, with levels from
            // 239/240 down to 0; the rest stays silent.
            audibleFrames_ = std::clamp(audibleFrames_ + (paused_ ? -1 : 1), 0, kPauseFadeFrames);
            const float level = static_cast<float>(audibleFrames_) / kPauseFadeFrames;
            out[2 * i] *= level;
            out[2 * i + 1] *= level;
        }
    }
    for (int i = 0; i < 2 * n; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace tumble
