#pragma once

#include <string>

#include "engine/Forward.h"

namespace Havlora {
class DebriefingBrushing;
class GameDataManager;
class ResourcesBank;
class UIGameCanvas;
class UIGameTimerGauge;
} // namespace Havlora

namespace TovixHavlora {
class TovixGame;
}

namespace TovixApp {

class UIOnDebrief;

// The game scene as the app plays it: camera picture, mouth and teeth, face lock, the played
// world's feedbacks, the loop, the interface (time gauge and spit alert, pause popup, score views,
// end panels), the debrief, with the per-game data and the save facade it needs.
class GameScene {
public:
    struct Options {
        // The world played, by its level name; empty: the first world.
        std::string world;
        // The size of picture asked of the phone's camera; 0: the configured size. A small
        // picture keeps a simulated camera cheap.
        int cameraWidth = 0;
        int cameraHeight = 0;
    };

    // What a runner or a test reads of the built scene; the scene owns them all.
    struct Handles {
        TovixHavlora::TovixGame* game = nullptr;
        Havlora::GameDataManager* gameData = nullptr;
        Havlora::DebriefingBrushing* debrief = nullptr;
        Havlora::ResourcesBank* bank = nullptr;
        Havlora::UIGameCanvas* canvas = nullptr;
        Havlora::UIGameTimerGauge* gauge = nullptr;
        UIOnDebrief* debriefHooks = nullptr;
    };

    // The interface's objects, by name: the spit alert and its button, the pause popup, and the
    // end panels in the order they may show.
    static constexpr const char* SpitAlertName = "SpitAlert";
    static constexpr const char* SpitButtonName = "SpitButton";
    static constexpr const char* PausePopupName = "PausePopup";
    static constexpr const char* CongratsPanelName = "CongratsPanel";
    static constexpr const char* DebriefPanelName = "DebriefingBrushing";
    static constexpr const char* AllWorldsPanelName = "AllWorldsPanel";
    // Leave the game for the home scene: the debrief's button, and the pause popup's No.
    static constexpr const char* HomeButtonName = "HomeButton";
    static constexpr const char* PauseNoButtonName = "No";

    // Builds the scene into the engine's active scene. The project composition must be installed
    // in the engine's services first (TovixApp::ProjectContext). An unknown world is
    // std::invalid_argument naming it.
    static Handles Build(engine::Engine& engine, const Options& options);

    // What the menu scenes share with the game, made in the active scene when missing: the
    // game-save facade (kept across loads) and the analytics front on "AnalyticsEvent".
    static Havlora::ResourcesBank& PlaceBank(engine::Engine& engine);
    static void PlaceAnalytics(engine::Engine& engine);
    // The app's camera renderer (kept across loads), made when missing, asking the phone's camera
    // for the options' picture size; std::runtime_error when the camera configuration cannot be
    // read.
    static void PlaceWebcamRenderer(engine::Engine& engine, const Options& options);
};

} // namespace TovixApp
