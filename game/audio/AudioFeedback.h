#pragma once

#include <memory>

#include "bridge/tracking/ToothbrushPosition.h"
#include "core/utils/ComponentTools.h"
#include "engine/Forward.h"
#include "game/feedbacks/TovixFeedback.h"

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

namespace Havlora {

// Editor-set fields of AudioFeedback, copied from the world's template.
struct AudioFeedbackFields {
    std::shared_ptr<const engine::AudioClip> BravoClip;    // after a very well brushed zone
    std::shared_ptr<const engine::AudioClip> ContinueClip; // after a well brushed zone
    // Shares of the zone time a zone period's brushing must exceed.
    float GoodThreshold = 0.25f;
    float GreatThreshold = 0.75f;
};

// The voice that judges each zone period when the objective moves on: the bravo clip above the
// great share of the zone time, the continue clip above the good share, silence otherwise.
class AudioFeedback : public TovixCore::Copyable<AudioFeedback, AudioFeedbackFields, TovixFeedback> {
public:
    void OnActiveBegin(const Info& info) override;
    void OnCompletingBegin(const Info& info) override;
    void OnCompletingLoop(const Info& info) override;
    void OnCompletingEnd(const Info& info) override;

    void OnObjectiveSwitch();

    // The sound source of this object; null before the component starts or when there is none.
    engine::AudioSource* Source() const;
    // Seconds brushed (Completing) since the last judgement.
    float AccIn() const { return accIn_; }
    ToothbrushPosition LastActive() const { return lastActive_; }

protected:
    void Start() override;

private:
    // A zone begins Active or Completing: a new zone judges the brushing counted before.
    void ZoneBegins(ToothbrushPosition zone);
    void Play(const std::shared_ptr<const engine::AudioClip>& clip);

    engine::ComponentHandle<engine::AudioSource> source_;
    float accIn_ = 0;
    ToothbrushPosition lastActive_{};
};

} // namespace Havlora
