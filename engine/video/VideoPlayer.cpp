/*
 * Moves a clip through preparing, prepared and playing by flags that the calls set and Update acts
 * on once a frame. Play on an unprepared clip leaves a request that Update honours when
 * preparation completes; Pause withdraws it.
 */
#include "engine/video/VideoPlayer.h"

#include <cmath>

#include "engine/Engine.h"

namespace engine {

void VideoPlayer::SetClip(std::shared_ptr<const VideoClip> clip) {
    if (clip == clip_) {
        return;
    }
    clip_ = std::move(clip);
    url_.clear();
    preparing_ = false;
    prepared_ = false;
    playWhenPrepared_ = false;
    playing_ = false;
    time_ = 0;
}

void VideoPlayer::SetURL(const std::string& url, double length) {
    SetClip(std::make_shared<const VideoClip>(url, length));
    // Set after SetClip, which clears it. Each call makes a new clip, so even the same address
    // starts over unprepared.
    url_ = url;
}

void VideoPlayer::Prepare() {
    if (clip_ == nullptr) {
        GetEngine().Report(Severity::Warning, "the video player on '" + Name() + "' has no clip to prepare");
        return;
    }
    preparing_ = true;
    prepareFrame_ = GetEngine().GetTime().frameCount;
}

void VideoPlayer::Play() {
    if (clip_ == nullptr) {
        GetEngine().Report(Severity::Warning, "the video player on '" + Name() + "' has no clip to play");
        return;
    }
    if (prepared_) {
        // An ended clip plays again from its start.
        if (time_ + kTimeTolerance >= clip_->Length()) {
            time_ = 0;
        }
        playing_ = true;
        return;
    }
    playWhenPrepared_ = true;
    if (!preparing_) {
        Prepare();
    }
}

void VideoPlayer::Pause() {
    playing_ = false;
    playWhenPrepared_ = false;
}

void VideoPlayer::Stop() {
    Pause();
    time_ = 0;
}

// Drops a preparation under way but keeps a finished one, so a later Play needs no new wait.
void VideoPlayer::OnDisable() {
    preparing_ = false;
    Stop();
}

void VideoPlayer::Update() {
    const Time& now = GetEngine().GetTime();
    if (preparing_ && now.frameCount > prepareFrame_) {
        preparing_ = false;
        prepared_ = true;
        // Started here, so the first frame of the movie is this one: time moves from the next.
        if (playWhenPrepared_) {
            playWhenPrepared_ = false;
            playing_ = true;
        }
        // Raised once the flags are settled, so a Pause or Stop from a listener holds.
        prepareCompleted.Raise();
        return;
    }
    if (playing_) {
        Advance(now.deltaTime);
    }
}

void VideoPlayer::Advance(double seconds) {
    time_ += seconds;
    const double length = clip_->Length();
    if (time_ + kTimeTolerance < length) {
        return;
    }
    if (isLooping && length > 0) {
        time_ = std::fmod(time_, length);
        // The remainder keeps the overshoot (10.3 in a clip of 10 gives 0.3), but one just under
        // length would reach the end again next frame.
        if (length - time_ <= kTimeTolerance) {
            time_ = 0;
        }
    } else {
        time_ = length;
        playing_ = false;
    }
    loopPointReached.Raise();
}

} // namespace engine
