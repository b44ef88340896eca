#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

namespace engine {

enum class WrapMode {
    Once, // stops at the clip's end
    Loop, // starts over at the end, for ever
};

// Plays named clips on its object, one at a time, without a state machine: Play starts a clip
// from its start, a clip played once stops at its end and tells onClipEnd, a looping clip goes
// on. The clip's events are sent as messages to the object as its time passes them (those at
// time 0 included). It moves once a frame, late (after routines), by the scaled frame time times
// speed; a disabled component holds.
class Animation : public Component {
public:
    // Played when the component starts, with playAutomatically and unless a clip was played or
    // stopped before; empty: the first clip.
    std::string defaultClip;
    bool playAutomatically = true;
    // Multiplies the time; 0 freezes the clip, below 0 counts as 0.
    float speed = 1;

    // Adds a clip, replacing one of the same name; its wrap mode comes from its loop flag.
    void AddClip(AnimationClip clip);
    // Stops the clip first when it is playing.
    void RemoveClip(const std::string& name);
    const AnimationClip* GetClip(const std::string& name) const;
    std::size_t GetClipCount() const { return clips_.size(); }
    // Seconds; 0 for a clip this component does not have.
    float Length(const std::string& name) const;
    void SetWrapMode(const std::string& name, WrapMode mode);
    WrapMode GetWrapMode(const std::string& name) const;

    // Starts the default clip; false when there is none.
    bool Play();
    // Starts that clip from its start, stopping the one playing. A clip it does not have is
    // reported as a warning and changes nothing (false).
    bool Play(const std::string& name);
    // Stops the clip playing (without telling onClipEnd) and rewinds it.
    void Stop();
    void Stop(const std::string& name);
    bool IsPlaying() const { return playing_; }
    bool IsPlaying(const std::string& name) const { return playing_ && current_ == name; }
    // The clip playing or last played; empty when none.
    const std::string& CurrentClip() const { return current_; }
    // Seconds into the current clip (a looping clip's time is not wrapped).
    double Time() const { return time_; }
    // The time over the clip's length: counts cycles for a looping clip; 0 for an empty clip.
    double NormalizedTime() const;

    // The name of a clip played once, when it reaches its end.
    Event<const std::string&> onClipEnd;

    // One step of `deltaTime` seconds (before speed), as the late frame makes it.
    void Step(double deltaTime);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Entry {
        AnimationClip clip;
        WrapMode wrapMode = WrapMode::Once;
    };

    const Entry* Find(const std::string& name) const;
    Entry* Find(const std::string& name);
    void Warn(const std::string& text) const;
    // Sends the events with from < time <= to; false when a handler started or stopped a clip.
    bool SendEvents(const Entry& entry, double from, double to);

    std::vector<Entry> clips_;
    std::string current_;
    bool playing_ = false;
    double time_ = 0;
    double eventsUpTo_ = -1; // events at or before this time of the clip were sent
    std::size_t plays_ = 0;  // counts starts and stops, so a step notices one made by a handler
    Subscription lateFrame_;
};

} // namespace engine
