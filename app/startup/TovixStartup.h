#pragma once

#include <memory>
#include <string>

#include "bridge/backend/ConnectionErrorID.h"
#include "engine/container/IInjectable.h"
#include "engine/core/Subscription.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

class HavloraBackendConnector;

namespace Havlora {
class IBackendConnectionEvents;
}

namespace TovixApp {

// The start-up scene's one job: ask the backend connector to connect, then replace the start-up
// scene by the main menu when a connection is reported, or by the onboarding when a failure is,
// or when no answer comes within the time limit. Only the first answer counts.
class TovixStartup : public engine::Component, public engine::IInjectable {
public:
    enum class State { WaitingForAnswer, LeavingForMainMenu, LeavingForOnboarding };

    // The injection ids of the two scene names.
    static constexpr const char* onboardingSceneId = "OnboardingScene";
    static constexpr const char* mainMenuSceneId = "MainMenuScene";

    // Stores the services and names and listens to the connector's answers from now on.
    void InjectDependencies(std::shared_ptr<HavloraBackendConnector> backendConnector,
                            std::shared_ptr<Havlora::IBackendConnectionEvents> connectionEvents,
                            std::string onboardingScene, std::string mainMenuScene);
    // The connector by its class and events interface, the names by their ids.
    void Inject(const engine::Container& container) override;

    // The connection: ask for a synchronisation, then go to the main menu.
    void OnReadyWhenConnected();
    // Any failure, whatever its code: go to the onboarding.
    void OnReadyWhenNotConnected(Havlora::ConnectionErrorID id);

    State CurrentState() const { return state_; }
    // The time limit this start-up waits with, read from the settings when it starts: the one
    // every screen waits for the backend by.
    float AnswerTimeout() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // Takes the failure road unless an answer came first.
    engine::Routine WaitForAnswer(float seconds);
    // After the first answer nothing more is heard: a late or second answer loads nothing.
    void StopListening();
    void LeaveForOnboarding();

    std::shared_ptr<HavloraBackendConnector> backendConnector_;
    std::shared_ptr<Havlora::IBackendConnectionEvents> events_;
    std::string onboardingScene_;
    std::string mainMenuScene_;
    State state_ = State::WaitingForAnswer;
    engine::RoutineId timeLimit_ = 0;
    engine::Subscription onConnection_;
    engine::Subscription onConnectionFailure_;
};

} // namespace TovixApp
