#pragma once

#ifndef TOVIX_TESTER_BUILD
#error "UISecretMenu is built only into tester builds (TOVIX_TESTER_BUILD); check TovixApp::TesterBuild first"
#endif

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Forward.h"
#include "engine/container/IInjectable.h"
#include "engine/scene/Component.h"
#include "game/progress/GameData.h"
#include "game/progress/MapLevelConfig.h"

namespace engine {
class Text;
}

namespace TovixCore {
class ChoicePopup;
}

namespace Havlora {
class GameDataManager;
class GameProgressConverter;
class IProfilesProvider;
class LanguageManager;
class MobileDebugView;
class MockExternalAppDataStore;
class WebcamRendererConfig;
template <class T>
class IGameDataUtilsSave;
} // namespace Havlora

namespace TovixApp {

// The testers' hidden panel: game length, language, camera add-on model, tutorials, debug console,
// the camera's debug flag, the current child's diamonds and open worlds, and a fake progress for
// every child. Each control calls one operation with the step set on it; each label shows the
// value in effect. It reads everything again each time it is shown, and writes nothing then.
class UISecretMenu : public engine::Component, public engine::IInjectable {
public:
    static constexpr const char* timerCheatKey = "timerCheat";
    static constexpr const char* langueCheatKey = "langueCheat";
    static constexpr const char* cheatBrushLimitKey = "cheatBrushLimit";
    static constexpr std::int32_t MinGameLength = 30;
    static constexpr std::int32_t MaxGameLength = 210;
    // Shown without a game-data manager to read the length from.
    static constexpr std::int32_t DefaultGameLength = 120;
    // The levels label once every world is open.
    static constexpr const char* AllWorldsText = "END";
    static constexpr std::array<const char*, 3> Languages{"ENG", "FRA", "CHI"};

    // The confirmation before a fake progress overwrites every child's.
    static constexpr const char* FakeProgressTitleKey = "secret_fake_progress_title";
    static constexpr const char* FakeProgressContentKey = "secret_fake_progress_content";
    static constexpr const char* FakeProgressCancelKey = "secret_fake_progress_cancel";
    static constexpr const char* FakeProgressConfirmKey = "secret_fake_progress_confirm";

    // Set by whoever builds the panel.
    engine::ComponentHandle<engine::Text> diamondText;
    engine::ComponentHandle<engine::Text> levelText;
    engine::ComponentHandle<engine::Text> timeText;
    engine::ComponentHandle<engine::Text> langText;
    engine::ComponentHandle<engine::Text> brushText;
    engine::ComponentHandle<engine::Text> tutoText;
    engine::ComponentHandle<engine::Text> brushLimitText;
    engine::ComponentHandle<engine::Text> debugText;
    // The camera configuration; none: the camera renderer's, when one exists as the panel shows.
    std::shared_ptr<Havlora::WebcamRendererConfig> webcamConfig;
    // Asks before createGameData; without it the fake progress is never written.
    engine::ComponentHandle<TovixCore::ChoicePopup> confirmPopup;

    // Every camera add-on model's name, and the ones the chooser offers ("TOV..." and "PEL..."),
    // both by the models' numbers.
    static const std::vector<std::string>& modelesBrush();
    static const std::vector<std::string>& modelesBrushTovix();
    // The chooser's position.
    std::int32_t indexBrush = 0;
    // The current profile's id as the panel last showed ("offlinedata" without a profile).
    const std::string& profileID() const { return profileID_; }

    void Inject(const engine::Container& container) override;
    void InjectBindings(std::shared_ptr<Havlora::IGameDataUtilsSave<Havlora::GameData>> gameDataUtils,
                        std::shared_ptr<Havlora::MockExternalAppDataStore> appDataStore,
                        std::shared_ptr<const Havlora::GameProgressConverter> converter,
                        engine::ComponentHandle<Havlora::MobileDebugView> mobileDebugView);
    // The current profile and the account's profiles; the backend connector without one.
    void InjectProfiles(std::shared_ptr<const Havlora::IProfilesProvider> profiles);

    // The controls' operations. Out-of-range steps do nothing.
    void changeTimer(std::int32_t step);
    void changeLanguage(std::int32_t step);
    void changeBrush(std::int32_t step);
    void changeTuto();
    void changeBrushLimit();
    void ChangeDebugMode();
    void toggle4RVDebugMode(bool enabled);
    void addDiamond(std::int32_t amount);
    // Leaves `step` more (or fewer) worlds open, the ones before the last completed; at least one.
    void setLevelUnlocked(std::int32_t step);
    // The fake progress button: asks in the popup, whose first option cancels and second writes.
    void askCreateGameData();
    // The testers' random progress written as every profile's local game-data file.
    void createGameData();

    // Worlds open in the current save; 0 without the game-save facade.
    std::int32_t checkLevelUnlock() const;
    std::vector<Havlora::MapLevelConfig> getAllMap() const;
    // Rewrites the records of those of the configured worlds that `worlds` names: every mask won
    // once and ten games finished, or nothing won. Records the save lacks are left out.
    Havlora::GameData& setLevelUnlock(Havlora::GameData& data,
                                      const std::vector<Havlora::MapLevelConfig>& worlds,
                                      bool unlocked) const;

protected:
    void OnEnable() override;

private:
    void ShowProgress();
    const Havlora::IProfilesProvider* Profiles() const;
    Havlora::MobileDebugView* Console() const;

    std::shared_ptr<Havlora::IGameDataUtilsSave<Havlora::GameData>> gameDataUtils_;
    std::shared_ptr<Havlora::MockExternalAppDataStore> appDataStore_;
    std::shared_ptr<const Havlora::GameProgressConverter> converter_;
    engine::ComponentHandle<Havlora::MobileDebugView> mobileDebugView_;
    std::shared_ptr<const Havlora::IProfilesProvider> profiles_;
    std::string profileID_;
};

} // namespace TovixApp
