/*
 * Gates each sound request on the group switches and pause holders, then hands it to the sink if
 * there is one. Switches, volumes, holders and the chosen music are kept here either way. Only the
 * music voice's id is remembered, so that a later call can stop it.
 */
#include "engine/audio/audio.h"

#include <algorithm>

namespace tumble {

Audio::Audio(std::unique_ptr<AudioSink> sink) : sink_(std::move(sink)) {}

VoiceId Audio::playEffect(const SoundPtr& clip, float gain, float pan) {
    if (!sink_ || !clip || paused() || !enabled(AudioGroup::Effects)) return 0;
    return sink_->play({clip, AudioGroup::Effects, gain, pan, false});
}

void Audio::playMusic(SoundPtr clip) {
    if (sink_ && musicVoice_) sink_->stop(musicVoice_);
    musicVoice_ = 0;
    music_ = std::move(clip);
    // Unlike an effect, music is started even while a pause is held.
    if (sink_ && music_ && enabled(AudioGroup::Music)) musicVoice_ = sink_->play({music_, AudioGroup::Music, 1, 0, true});
}

bool Audio::musicPlaying() const { return sink_ && musicVoice_ && sink_->isPlaying(musicVoice_); }

void Audio::setEnabled(AudioGroup group, bool on) {
    Group& g = groups_[static_cast<int>(group)];
    // Without this return, switching music on twice could start a second voice.
    if (g.on == on) return;
    g.on = on;
    applyGain(group);
    if (!sink_) return;
    if (group == AudioGroup::Music) {
        // Music comes back from the top of the loop, as it would on a fresh start.
        if (on && music_ && !musicPlaying()) musicVoice_ = sink_->play({music_, AudioGroup::Music, 1, 0, true});
        if (!on && musicVoice_) {
            sink_->stop(musicVoice_);
            musicVoice_ = 0;
        }
    } else if (!on) {
        sink_->stopGroup(group);
    }
}

void Audio::setVolume(AudioGroup group, float volume) {
    groups_[static_cast<int>(group)].volume = std::clamp(volume, 0.0f, 1.0f);
    applyGain(group);
}

void Audio::applyGain(AudioGroup group) {
    const Group& g = groups_[static_cast<int>(group)];
    // The stored volume survives the switch: at 0.4, off sends 0 and on sends 0.4 again.
    if (sink_) sink_->setGroupGain(group, g.on ? g.volume : 0.0f);
}

void Audio::pauseAll(std::string_view holder) {
    const bool was = paused();
    holders_.emplace(holder);
    // Only the first holder pauses the sink: with "focus" and "ad" held, releasing one sends
    // nothing.
    if (!was && sink_) sink_->setPaused(true);
}

void Audio::resumeAll(std::string_view holder) {
    auto it = holders_.find(holder);
    if (it == holders_.end()) return;
    holders_.erase(it);
    if (!paused() && sink_) sink_->setPaused(false);
}

}  // namespace tumble
