#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace Havlora {

// The clips a monster draws from, by kind, and the mixer group each kind plays through.
// Hurts and Attack are drawn several times per monster: give them no clip or at least two.
struct MonsterAudioConfig {
    using Clips = std::vector<std::shared_ptr<const engine::AudioClip>>;
    using Group = std::shared_ptr<const engine::AudioMixerGroup>;

    Clips Talks;
    Clips Idles;
    Clips Hurts;
    Clips Attack;
    Clips Dies;

    Group MixerGroupTalks;
    Group MixerGroupIdles;
    Group MixerGroupHurts;
    Group MixerGroupAttack;
    Group MixerGroupDies;
};

} // namespace Havlora
