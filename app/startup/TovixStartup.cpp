/*
 * Waits for the backend's first answer and leaves the start-up scene by one of two roads. The
 * state leaves WaitingForAnswer once, and the connection, the failure and the time limit test it
 * before they act, so whichever comes first decides. Injection must precede Start and subscribes
 * at once: an answer can therefore arrive before Start, inside the connect call or later. Both
 * roads stop listening before they launch a scene.
 */
#include "app/startup/TovixStartup.h"

#include <stdexcept>
#include <utility>

#include "app/onboarding/BackendAnswerTimeLimit.h"
#include "bridge/backend/HavloraBackendConnector.h"
#include "bridge/backend/IBackendConnectionEvents.h"
#include "core/logging/MobileDebugView.h"
#include "core/scenes/SceneUtils.h"
#include "core/utils/TextParse.h"
#include "engine/Engine.h"
#include "engine/container/Container.h"

namespace TovixApp {

void TovixStartup::InjectDependencies(std::shared_ptr<HavloraBackendConnector> backendConnector,
                                      std::shared_ptr<Havlora::IBackendConnectionEvents> connectionEvents,
                                      std::string onboardingScene, std::string mainMenuScene) {
    // Tested before anything is stored, so a refused injection leaves the component unchanged.
    if (!backendConnector || !connectionEvents) {
        throw std::invalid_argument("TovixStartup needs the backend connector and its events");
    }
    backendConnector_ = std::move(backendConnector);
    events_ = std::move(connectionEvents);
    onboardingScene_ = std::move(onboardingScene);
    mainMenuScene_ = std::move(mainMenuScene);
    // Subscribed last, because the handlers use the connector and the scene names stored above.
    onConnection_ = events_->OnConnection().Connect(*this, &TovixStartup::OnReadyWhenConnected);
    onConnectionFailure_ =
        events_->OnConnectionFailure().Connect(*this, &TovixStartup::OnReadyWhenNotConnected);
}

void TovixStartup::Inject(const engine::Container& container) {
    // The names are dereferenced at once, so both ids must be bound before this runs.
    InjectDependencies(
        container.Resolve<HavloraBackendConnector>(), container.Resolve<Havlora::IBackendConnectionEvents>(),
        *container.Resolve<std::string>(onboardingSceneId), *container.Resolve<std::string>(mainMenuSceneId));
}

float TovixStartup::AnswerTimeout() const {
    return BackendAnswerTimeLimit::Seconds(GetEngine().Settings());
}

void TovixStartup::Start() {
    if (!backendConnector_) {
        throw std::logic_error("TovixStartup was not injected");
    }
    // An answer heard between injection and now has already chosen the road.
    if (state_ != State::WaitingForAnswer) {
        return;
    }
    // With a profile held the connection is reported inside this call.
    backendConnector_->ConnectOnStart();
    // Tested again, since the connect call may have answered already. StopListening would then
    // have run, and a time limit started now would be left waiting.
    if (state_ == State::WaitingForAnswer) {
        timeLimit_ = StartRoutine(WaitForAnswer(AnswerTimeout()));
    }
}

void TovixStartup::OnDestroy() {
    StopListening();
}

void TovixStartup::OnReadyWhenConnected() {
    if (state_ != State::WaitingForAnswer) {
        return;
    }
    // Comes before the synchronisation and the launch, so an answer that either of them brings
    // about is not heard.
    StopListening();
    state_ = State::LeavingForMainMenu;
    backendConnector_->ManualSync();
    TovixCore::SceneUtils::LaunchScene(mainMenuScene_, engine::LoadSceneMode::Single);
}

void TovixStartup::OnReadyWhenNotConnected(Havlora::ConnectionErrorID /*id*/) {
    if (state_ != State::WaitingForAnswer) {
        return;
    }
    LeaveForOnboarding();
}

engine::Routine TovixStartup::WaitForAnswer(float seconds) {
    // Real seconds: the backend answers whatever the game's time scale.
    co_await engine::WaitForSecondsRealtime(seconds);
    if (state_ == State::WaitingForAnswer) {
        Havlora::MobileDebugView::LogInfo("TovixStartup: no backend answer within " +
                                          TovixCore::FloatText(seconds) +
                                          " s, going on without a connection");
        // With 0 here StopListening skips StopRoutine, which would otherwise be called on the
        // routine that is running this line.
        timeLimit_ = 0; // this routine is ending
        LeaveForOnboarding();
    }
}

// Shared by the failure and the time limit; the caller has to test the state first.
void TovixStartup::LeaveForOnboarding() {
    StopListening();
    state_ = State::LeavingForOnboarding;
    TovixCore::SceneUtils::LaunchScene(onboardingScene_, engine::LoadSceneMode::Single);
}

void TovixStartup::StopListening() {
    onConnection_.Reset();
    onConnectionFailure_.Reset();
    if (timeLimit_ != 0) {
        // The id is set to 0 before StopRoutine runs, so a repeated call stops nothing twice.
        StopRoutine(std::exchange(timeLimit_, 0));
    }
}

} // namespace TovixApp
