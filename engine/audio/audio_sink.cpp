/*
 * Logs plays, stops and pauses, then forwards them to a real mixer, so a test can check both the
 * requests made and the samples that result.
 */
#include "engine/audio/audio_sink.h"

#include <algorithm>

namespace tumble {

VoiceId RecordingAudioSink::play(const VoiceParams& params) {
    // Logged before the mixer sees it, so the entry stands whatever id comes back; a null clip
    // gets an empty name.
    plays_.push_back({params.clip ? params.clip->name : std::string(), params.group, params.gain, params.pan,
                      params.loop, clock_ ? clock_() : 0.0});
    return mixer_.play(params);
}

void RecordingAudioSink::stop(VoiceId id) {
    ++stops_;
    mixer_.stop(id);
}

void RecordingAudioSink::stopGroup(AudioGroup group) {
    // One group stop counts once, however many voices it ends.
    ++stops_;
    mixer_.stopGroup(group);
}

void RecordingAudioSink::setGroupGain(AudioGroup group, float gain) { mixer_.setGroupGain(group, gain); }

void RecordingAudioSink::setPaused(bool paused) {
    pauseCalls_.push_back(paused);
    mixer_.setPaused(paused);
}

std::vector<std::string> RecordingAudioSink::clipNames() const {
    std::vector<std::string> names;
    for (const Played& p : plays_) names.push_back(p.clip);
    return names;
}

int RecordingAudioSink::count(const std::string& clip) const {
    return static_cast<int>(std::count_if(plays_.begin(), plays_.end(), [&](const Played& p) { return p.clip == clip; }));
}

std::vector<float> RecordingAudioSink::render(int frames) {
    // Two floats per stereo frame: 480 frames give 960 samples.
    std::vector<float> out(2 * static_cast<size_t>(frames));
    mixer_.mix(out.data(), frames);
    return out;
}

}  // namespace tumble
