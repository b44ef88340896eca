/*
 * Builds mixers out of named parameters and groups, in code or from JSON, and works out group
 * levels from them. ExposeParameter and AddGroup ask ParameterProblem and GroupProblem first and
 * throw on a complaint; FromJson asks the same questions and returns the complaint instead. A
 * group stores the name of its parameter, not a value, so a level changed with SetFloat shows up
 * the next time VolumeDecibels is called. Parameters have to be exposed before the groups that
 * follow them, and parents added before their children.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/Engine.h"
#include "engine/json/Json.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

struct MixerParameterRecord {
    std::string name;
    float value = 0;
};
TOVIX_JSON_RECORD(MixerParameterRecord, name, value)

struct MixerGroupRecord {
    std::string name;
    std::string volume;
    std::string parent;
};
TOVIX_JSON_RECORD(MixerGroupRecord, name, volume, parent)

struct MixerRecord {
    std::string name;
    std::vector<MixerParameterRecord> parameters;
    std::vector<MixerGroupRecord> groups;
};
TOVIX_JSON_RECORD(MixerRecord, name, parameters, groups)

} // namespace

// Twenty decibels make a factor of ten in amplitude, hence the division: -6 dB gives 10^-0.3,
// about 0.5.
float DecibelsToLinear(float decibels) {
    return std::pow(10.0f, decibels / 20.0f);
}

AudioMixerGroup::AudioMixerGroup(Key, const AudioMixer& mixer, std::string name, std::string volumeParameter,
                                 const AudioMixerGroup* parent)
    : mixer_(&mixer), name_(std::move(name)), volumeParameter_(std::move(volumeParameter)), parent_(parent) {}

// Recurses up to the top group and sums the levels, since adding decibels multiplies gains: a
// group at -5 under a parent at -10 gives -15. The recursion ends because a parent must exist
// before its child, so no cycle can form.
float AudioMixerGroup::VolumeDecibels() const {
    // The mixer checked the parameter when the group was added, and parameters are never removed.
    const float own = volumeParameter_.empty() ? 0.0f : mixer_->GetFloat(volumeParameter_).value_or(0.0f);
    return parent_ == nullptr ? own : own + parent_->VolumeDecibels();
}

std::optional<std::string> AudioMixer::ParameterProblem(std::string_view name) const {
    if (name.empty()) {
        return "an exposed parameter needs a name";
    }
    if (parameters_.contains(name)) {
        return "parameter '" + std::string(name) + "' is exposed twice";
    }
    return std::nullopt;
}

std::optional<std::string> AudioMixer::GroupProblem(std::string_view name, std::string_view volumeParameter,
                                                    std::string_view parent) const {
    if (name.empty()) {
        return "a group needs a name";
    }
    if (Group(name) != nullptr) {
        return "group '" + std::string(name) + "' is defined twice";
    }
    // A group that names itself as its parent is turned down here as well, because it is not in
    // groups_ yet.
    if (!parent.empty() && Group(parent) == nullptr) {
        return "group '" + std::string(name) + "' has an unknown parent '" + std::string(parent) + "'";
    }
    if (!volumeParameter.empty() && !parameters_.contains(volumeParameter)) {
        return "group '" + std::string(name) + "' follows the unexposed parameter '" +
               std::string(volumeParameter) + "'";
    }
    return std::nullopt;
}

void AudioMixer::ExposeParameter(std::string name, float value) {
    if (auto problem = ParameterProblem(name)) {
        throw std::invalid_argument("audio mixer '" + name_ + "': " + *problem);
    }
    // For a repeated name emplace would silently keep the old value, so the check has to come
    // first.
    parameters_.emplace(std::move(name), value);
}

void AudioMixer::AddGroup(std::string name, std::string volumeParameter, std::string_view parent) {
    if (auto problem = GroupProblem(name, volumeParameter, parent)) {
        throw std::invalid_argument("audio mixer '" + name_ + "': " + *problem);
    }
    groups_.emplace_back(AudioMixerGroup::Key{}, *this, std::move(name), std::move(volumeParameter),
                         parent.empty() ? nullptr : Group(parent));
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) {
        return false;
    }
    it->second = value;
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view name) const {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) {
        return std::nullopt;
    }
    return it->second;
}

const AudioMixerGroup* AudioMixer::Group(std::string_view name) const {
    for (const auto& group : groups_) {
        if (group.Name() == name) {
            return &group;
        }
    }
    return nullptr;
}

std::shared_ptr<const AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const {
    const AudioMixerGroup* group = Group(name);
    if (group == nullptr) {
        return nullptr;
    }
    // An unknown name has already returned null, so only a group that was found needs a shared
    // mixer.
    auto self = weak_from_this().lock();
    if (!self) {
        throw std::logic_error("audio mixer '" + name_ + "' hands out groups only when made shared");
    }
    // The aliasing constructor: the pointer leads to the group but counts as an owner of the
    // mixer, whose deque holds the group.
    return {std::move(self), group};
}

tl::expected<std::shared_ptr<AudioMixer>, std::string> AudioMixer::FromJson(std::string_view text) {
    auto record = json::TryFromJson<MixerRecord>(text);
    if (!record) {
        return tl::unexpected(record.error());
    }
    auto mixer = std::make_shared<AudioMixer>(record->name);
    for (auto& parameter : record->parameters) {
        if (auto problem = mixer->ParameterProblem(parameter.name)) {
            // The half-filled mixer is destroyed on this return, so a caller gets a complete mixer
            // or an error.
            return tl::unexpected(*problem);
        }
        mixer->ExposeParameter(std::move(parameter.name), parameter.value);
    }
    for (auto& group : record->groups) {
        if (auto problem = mixer->GroupProblem(group.name, group.volume, group.parent)) {
            return tl::unexpected(*problem);
        }
        mixer->AddGroup(std::move(group.name), std::move(group.volume), group.parent);
    }
    return mixer;
}

std::shared_ptr<AudioMixer> AudioMixer::Load(Engine& engine, const Resources& resources,
                                             std::string_view path) {
    // Parsing runs only when the text was loaded. A failure of either step ends up in
    // mixer.error(), so one report covers both.
    auto mixer = resources.LoadText(path).and_then([](const std::string& text) { return FromJson(text); });
    if (!mixer) {
        engine.Report(Severity::Warning,
                      "audio mixer " + std::string(path) + " not loaded: " + mixer.error());
        return nullptr;
    }
    return *mixer;
}

} // namespace engine
