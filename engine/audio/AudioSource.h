#pragma once

#include <memory>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Component.h"

namespace engine {

// Plays one clip at a time, as state: the playback position moves with unscaled frame time (a
// paused game does not slow its sound) and a clip that is not looped stops at its end. Disabling
// the source stops it; enabling it plays its clip again when it plays on awake.
class AudioSource : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)) {}

    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    // A new clip stops what was playing; it starts with the next Play.
    void SetClip(std::shared_ptr<const AudioClip> clip);

    // From the start of the clip; nothing without a clip. A disabled source stays silent and the
    // engine reports the attempt.
    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    // Seconds into the clip.
    float PlaybackTime() const { return time_; }

    // The linear level that reaches the speakers: volume (clamped to 0..1) times the gain of
    // the output group and its parents; 0 while muted or not playing.
    float AudibleVolume() const;

    float volume = 1;
    bool mute = false;
    bool loop = false;
    bool playOnAwake = true;
    // None: straight to the speakers.
    std::shared_ptr<const AudioMixerGroup> outputAudioMixerGroup;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::shared_ptr<const AudioClip> clip_;
    bool playing_ = false;
    float time_ = 0;
};

} // namespace engine
