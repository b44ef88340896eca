#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

namespace engine {

class AudioMixer;
class Engine;
class Resources;

// Gain factor of a level in decibels: 0 dB is 1, -20 dB is 0.1.
float DecibelsToLinear(float decibels);

// A bus of a mixer that sources play into. Its level is the exposed parameter it follows (0 dB
// without one) plus its parent's, so lowering a parent lowers every group under it.
class AudioMixerGroup {
public:
    // Only a mixer makes groups.
    class Key {
        friend class AudioMixer;
        Key() = default;
    };

    AudioMixerGroup(Key, const AudioMixer& mixer, std::string name, std::string volumeParameter,
                    const AudioMixerGroup* parent);
    AudioMixerGroup(const AudioMixerGroup&) = delete;
    AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

    const std::string& Name() const { return name_; }
    const AudioMixer& Mixer() const { return *mixer_; }
    const AudioMixerGroup* Parent() const { return parent_; }
    // Empty when the group's own level is a fixed 0 dB.
    const std::string& VolumeParameter() const { return volumeParameter_; }
    float VolumeDecibels() const;

private:
    const AudioMixer* mixer_; // the owner; outlives the group
    std::string name_;
    std::string volumeParameter_;
    const AudioMixerGroup* parent_; // owned by the same mixer
};

// A mixer asset: named float parameters exposed to code (levels in dB) and the groups that
// follow them. State only; nothing is played. Groups are handed out sharing the mixer, so a
// source that holds one keeps the mixer alive: make mixers with std::make_shared.
class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    explicit AudioMixer(std::string name) : name_(std::move(name)) {}
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const std::string& Name() const { return name_; }

    // Authoring. An empty or repeated parameter name raises.
    void ExposeParameter(std::string name, float value);
    // A group under `parent` (empty: a top group) whose own level follows `volumeParameter`
    // (empty: 0 dB). A repeated name, an unknown parent or an unexposed parameter raises.
    void AddGroup(std::string name, std::string volumeParameter = {}, std::string_view parent = {});

    // False, and nothing changes, when no parameter of that name is exposed.
    bool SetFloat(std::string_view name, float value);
    // None when no parameter of that name is exposed.
    std::optional<float> GetFloat(std::string_view name) const;

    // None when the mixer has no group of that name; raises when the mixer is not shared.
    std::shared_ptr<const AudioMixerGroup> FindGroup(std::string_view name) const;

    // Reads {"name": ..., "parameters": [{"name", "value"}...], "groups": [{"name", "volume",
    // "parent"}...]}; a parent is listed before its children. Says why when the text is not a mixer.
    static tl::expected<std::shared_ptr<AudioMixer>, std::string> FromJson(std::string_view text);
    // The mixer of an asset, or null after reporting why it could not be read.
    static std::shared_ptr<AudioMixer> Load(Engine& engine, const Resources& resources,
                                            std::string_view path);

private:
    // Why such a parameter or group cannot be added; none when it can.
    std::optional<std::string> ParameterProblem(std::string_view name) const;
    std::optional<std::string> GroupProblem(std::string_view name, std::string_view volumeParameter,
                                            std::string_view parent) const;
    const AudioMixerGroup* Group(std::string_view name) const;

    std::string name_;
    std::map<std::string, float, std::less<>> parameters_;
    std::deque<AudioMixerGroup> groups_; // a deque keeps the parents' addresses stable
};

} // namespace engine
