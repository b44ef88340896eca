#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/video/VideoClip.h"

namespace engine {

// Plays one movie as state. A clip must be prepared before it plays: preparation completes on a
// later frame, never inside the call, as a real decoder answers. Playback moves with scaled frame
// time, so a paused game (time scale 0) holds the movie. Disabling the player stops it.
class VideoPlayer : public Component {
public:
    VideoPlayer() = default;
    explicit VideoPlayer(std::shared_ptr<const VideoClip> clip) : clip_(std::move(clip)) {}

    const std::shared_ptr<const VideoClip>& Clip() const { return clip_; }
    // A new clip stops the player and must be prepared again.
    void SetClip(std::shared_ptr<const VideoClip> clip);
    // A movie streamed from an address or a file path, of the given length.
    void SetURL(const std::string& url, double length);
    // The address of the clip set by SetURL; empty for other clips.
    const std::string& URL() const { return url_; }

    // Raises prepareCompleted on a later frame. Nothing without a clip (reported); a prepared
    // clip is announced again.
    void Prepare();
    bool IsPrepared() const { return prepared_; }
    // Plays from where it stands; an unprepared clip is prepared first and plays once ready.
    void Play();
    // Holds the playback position.
    void Pause();
    // Stops and rewinds; the clip stays prepared.
    void Stop();

    // True from the moment a prepared clip plays until it pauses, stops or ends.
    bool IsPlaying() const { return playing_; }
    // Seconds into the clip.
    double PlaybackTime() const { return time_; }

    // A looped clip goes on from its start; otherwise it stops at its end.
    bool isLooping = false;

    Event<> prepareCompleted;
    // Raised each time playback reaches the end of the clip, looped or not.
    Event<> loopPointReached;

protected:
    void OnDisable() override;
    void Update() override;

private:
    void Advance(double seconds);

    std::shared_ptr<const VideoClip> clip_;
    std::string url_;
    bool preparing_ = false;
    bool prepared_ = false;
    bool playWhenPrepared_ = false;
    bool playing_ = false;
    std::int64_t prepareFrame_ = 0;
    double time_ = 0;
};

} // namespace engine
