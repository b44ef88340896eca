/*
 * Adds up the seconds spent in Completing and turns them into a spoken verdict when a different
 * zone begins. The begin callbacks hand their zone to ZoneBegins, the Completing loop feeds
 * accIn_, and OnObjectiveSwitch compares that sum with shares of the configured zone time, then
 * clears it.
 */
#include "game/audio/AudioFeedback.h"

#include "core/logging/MobileDebugView.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "game/session/GameDataManager.h"

namespace Havlora {

void AudioFeedback::Start() {
    if (auto* source = Object().GetComponent<engine::AudioSource>()) {
        source_ = source->WeakFromThis<engine::AudioSource>();
    } else {
        MobileDebugView::LogError("AudioFeedback : No AudioSource");
    }
}

engine::AudioSource* AudioFeedback::Source() const {
    auto source = source_.lock();
    return source != nullptr && !source->IsDestroyed() ? source.get() : nullptr;
}

void AudioFeedback::OnActiveBegin(const Info& info) {
    TovixFeedback::OnActiveBegin(info);
    ZoneBegins(info.Position);
}

void AudioFeedback::OnCompletingBegin(const Info& info) {
    TovixFeedback::OnCompletingBegin(info);
    ZoneBegins(info.Position);
}

void AudioFeedback::OnCompletingLoop(const Info& info) {
    TovixFeedback::OnCompletingLoop(info);
    accIn_ += GetEngine().GetTime().deltaTime;
}

void AudioFeedback::OnCompletingEnd(const Info& info) {
    TovixFeedback::OnCompletingEnd(info);
}

void AudioFeedback::ZoneBegins(ToothbrushPosition zone) {
    // The same zone beginning again, as when it goes from Active to Completing, keeps its sum. A
    // sum of zero means there is nothing to judge, so the first zone starts silently.
    if (lastActive_ != zone && accIn_ > 0) {
        OnObjectiveSwitch();
    }
    lastActive_ = zone;
}

void AudioFeedback::OnObjectiveSwitch() {
    if (const GameDataManager* data = GameDataManager::Instance()) {
        const float zoneTime = data->GameConfig().TimePerZone;
        // The higher share is tested first because a sum above it also passes the lower one. With
        // the default shares and a TimePerZone of 10, 8 seconds plays BravoClip, 5 plays
        // ContinueClip and exactly 2.5 plays nothing.
        if (accIn_ > GreatThreshold * zoneTime) {
            Play(BravoClip);
        } else if (accIn_ > GoodThreshold * zoneTime) {
            Play(ContinueClip);
        }
    }
    accIn_ = 0;
}

void AudioFeedback::Play(const std::shared_ptr<const engine::AudioClip>& clip) {
    // A missing source was reported when the feedback started.
    if (engine::AudioSource* source = Source()) {
        source->SetClip(clip);
        source->Play();
    }
}

} // namespace Havlora
