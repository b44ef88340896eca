#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/composition/ProjectContext.h"
#include "app/game/GameScene.h"
#include "bridge/backend/HavloraBackendConnector.h"
#include "bridge/backend/HavloraBackendConnectorReceiver.h"
#include "bridge/pictures/GenericGalleryWrapper.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "game/progress/ResourcesBank.h"
#include "support/ConsoleLog.h"
#include "support/PhoneSide.h"
#include "support/TempFolder.h"

namespace GameSceneFixture {

constexpr float kFrame = 1.0f / 64.0f;
constexpr int kFramesPerSecond = 64;

// The project composition installed over the build's phone side, the app's data in a folder
// of its own, nobody signed in.
class GameSceneFixture : public ::testing::Test {
protected:
    GameSceneFixture() {
        engine.Settings().SetString(Havlora::GenericGalleryWrapper::persistentDataPathKey,
                                    data.Path().string());
        context.Install(engine, engine.Services());
    }

    // Frames until `done`, at most `seconds`; the frames run. The child presses the spit alert
    // away on the frame after it shows, unless told not to.
    template <class Done>
    int RunUntil(Done done, float seconds) {
        int frames = 0;
        while (!done() && frames < static_cast<int>(seconds * kFramesPerSecond)) {
            engine.Tick(kFrame);
            ++frames;
            if (pressSpitAlert) {
                PressSpitAlert();
            }
        }
        return frames;
    }

    // Clicks the spit alert's button when the alert shows; whether it showed.
    bool PressSpitAlert() {
        auto* alert = engine.Find(TovixApp::GameScene::SpitAlertName);
        if (alert == nullptr || !alert->ActiveInHierarchy()) {
            return false;
        }
        for (auto* button : alert->GetComponentsInChildren<engine::Button>(false)) {
            if (button->Object().Name() == TovixApp::GameScene::SpitButtonName) {
                button->Click();
            }
        }
        ++spitAlerts;
        return true;
    }

    // A new account whose child is the current profile.
    std::shared_ptr<HavloraBackendConnector> SignInNewAccount() {
        auto connector = engine.Services().Resolve<HavloraBackendConnector>();
        engine.CreateObject("BackendReceiver")
            .AddComponent<Havlora::HavloraBackendConnectorReceiver>()
            .InjectBindings(connector);
        engine.Tick(kFrame);
        connector->CreateAccount("Ada", "ada@example.test", 34);
        RunUntil([&] { return connector->CurrentProfile() != nullptr; }, 2);
        return connector;
    }

    // A new profile's first game is taught; a game timed as a plain game does without.
    void SkipTheFirstGameLesson() {
        if (auto* tutorial = engine.FindWithTag("Tutorial")) {
            engine.Destroy(*tutorial);
        }
    }

    std::int32_t FinishedGames(Havlora::ResourcesBank& bank, const std::string& world) {
        for (const auto& level : bank.LoadForCurrentProfile().Levels) {
            if (level.LevelID == world) {
                return level.NbFinishedGame;
            }
        }
        ADD_FAILURE() << "the save lists no world " << world;
        return -1;
    }

    bool pressSpitAlert = true;
    int spitAlerts = 0;
    test_support::TempFolder data;
    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    test_support::PhoneSide phone{engine};
    TovixApp::ProjectContext context;
};

} // namespace GameSceneFixture
