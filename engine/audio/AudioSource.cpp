/*
 * Tracks playback as a flag and a position: Play starts at zero, Update advances, Stop clears
 * both. OnEnable and OnDisable go through the same Play and Stop. While playing_ is true clip_ is
 * set, which Update relies on.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace engine {

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Setting the same clip again leaves playback running.
    if (clip != clip_) {
        Stop();
    }
    clip_ = std::move(clip);
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        GetEngine().Report(Severity::Warning, "cannot play the disabled audio source on '" + Name() + "'");
        return;
    }
    time_ = 0;
    playing_ = clip_ != nullptr;
}

void AudioSource::Stop() {
    playing_ = false;
    time_ = 0;
}

float AudioSource::AudibleVolume() const {
    if (!playing_ || mute) {
        return 0;
    }
    const float gain =
        outputAudioMixerGroup == nullptr ? 1.0f : DecibelsToLinear(outputAudioMixerGroup->VolumeDecibels());
    return std::clamp(volume, 0.0f, 1.0f) * gain;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip_ != nullptr) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Update() {
    if (!playing_) {
        return;
    }
    time_ += GetEngine().GetTime().unscaledDeltaTime;
    const float length = clip_->Length();
    if (time_ < length) {
        return;
    }
    if (!loop) {
        Stop();
    } else {
        // Keeps the overshoot: 4.5 s into a 2 s clip becomes 0.5. A zero length stays at 0, as
        // fmod by zero gives NaN.
        time_ = length > 0 ? std::fmod(time_, length) : 0.0f;
    }
}

} // namespace engine
