#pragma once

#include "engine/Forward.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

namespace Havlora {

// The five sound sources of one monster; each monster gets its own copy from a template.
class TovixEnemyAudioConfig : public engine::Component {
public:
    using Source = engine::ComponentHandle<engine::AudioSource>;

    Source TalkAudioSource;
    Source IdleAudioSource;
    Source HurtAudioSource;
    Source AttackAudioSource;
    Source DiesAudioSource;

    // Null when unset or gone.
    engine::AudioSource* TalkAudioOutput() const { return TalkAudioSource.lock().get(); }
    engine::AudioSource* IdleAudioOutput() const { return IdleAudioSource.lock().get(); }
    engine::AudioSource* HurtAudioOutput() const { return HurtAudioSource.lock().get(); }
    engine::AudioSource* AttackAudioOutput() const { return AttackAudioSource.lock().get(); }
    engine::AudioSource* DieAudioOutput() const { return DiesAudioSource.lock().get(); }
};

} // namespace Havlora
