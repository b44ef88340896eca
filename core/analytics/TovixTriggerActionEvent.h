/*
 * Declares a scene component whose handlers report what the player does, how often some places are
 * opened and how long things last. Handlers without a state of their own send the row in
 * stateToSend; the others go through SendAs, which sets that field first. Durations come from
 * nbSec, which StartChrono resets and its routine raises.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/analytics/TovixAnalyticsEvents.h"
#include "engine/container/IInjectable.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
}
namespace platform {
class EngineAnalytics;
}
namespace TovixCore::Analytics {
class ITutorialPages;
}

namespace TovixHavlora {

// Sends "ActionApp" events of the app's screens, the access counters and the timed durations.
class TovixTriggerActionEvent : public engine::Component, public engine::IInjectable {
public:
    using State = TovixActionEvent::AppPanelState;

    // The settings entries that hold the access counts; under a new key a count starts again at 1.
    static constexpr const char* ShopAccessKey = "NbShopAccess";
    static constexpr const char* GalleryAccessKey = "NbGalleryAccess";
    static constexpr const char* PhotoBoothAccessKey = "NbPhotoBoothAccess";

    bool onStart = false;
    // Needed when stateToSend is IntroSkipped: sendAction throws if the animator is gone by then.
    std::weak_ptr<const engine::Animator> currentAnimation;
    State stateToSend = State::IntroSkipped;
    // May be empty: a TutoSkipped trigger without pages is sent unchanged.
    std::weak_ptr<const TovixCore::Analytics::ITutorialPages> tuto;
    std::int32_t nbSec = 0;

    void Inject(const engine::Container& container) override;
    void InjectBindings(std::shared_ptr<platform::EngineAnalytics> analytics);

    // These handlers name no state, so stateToSend must already hold the wanted row.
    void ParentalDashBoardEnter() { sendAction({}); }
    void DisplayPhoto() { sendAction({}); }
    void ChangeAvatar() { sendAction({}); }
    void DeletePhoto() { sendAction({}); }
    void TakePhotoBooth() { sendAction({}); }
    void RecordPhotoBooth() { sendAction({}); }
    void PushPauseButton() { sendAction({}); }

    void ShopAccess() { CountAccess(State::ShopAccess, ShopAccessKey); }
    void GalleryAccess() { CountAccess(State::GalleryAccess, GalleryAccessKey); }
    void PhotoBoothAccess() { CountAccess(State::PhotoBoothAccess, PhotoBoothAccessKey); }

    // An empty argument here changes the form of the event: sendAction then sends "ActionApp" with
    // the row as value, not the row's own event.
    void WheelUsedPhoto(const std::string& wheel) { SendAs(State::WheelUsed, wheel); }
    void sendItemBought(const std::string& itemName) { SendAs(State::ItemBought, itemName); }
    void DiamondWin(const std::string& nb) { SendAs(State::DiamondWin, nb); }
    void MaskWin(const std::string& itemName) { SendAs(State::MaskWin, itemName); }
    void GameProgression(const std::string& level) { SendAs(State::gameProgress, level); }
    void MouthCoverage(const std::string& value) { SendAs(State::MouthCoverage, value); }
    // The local hour and minute of the engine's wall clock.
    void Gamehour();

    void WorldMapDuration() { SendDuration(State::WordMapDuration); }
    void GameDuration() { SendDuration(State::GameDuration); }
    void FaceDetectionDuration() { SendDuration(State::FaceDetectionDuration); }
    void StartChrono();
    // Stops all routines of this component. nbSec is left alone, so a duration can still be sent
    // after the stop.
    void StopChrono() { StopAllRoutines(); }

    // An empty value sends "ActionApp"; any other sends the row's own event with it.
    void sendAction(const std::string& value);

protected:
    void Start() override;

private:
    void CountAccess(State state, const char* key);
    // The state stays in stateToSend after the call, where a later handler without its own state
    // will find it.
    void SendAs(State state, const std::string& value) {
        stateToSend = state;
        sendAction(value);
    }
    void SendDuration(State state);
    engine::Routine Chrono();

    std::shared_ptr<platform::EngineAnalytics> analytics_;
};

} // namespace TovixHavlora
