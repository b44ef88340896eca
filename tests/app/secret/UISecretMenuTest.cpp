// The testers' panel over the real game save: what it shows when opened, each control's steps and
// bounds, the worlds it opens and the confirmed fake progress.

#include "app/secret/UISecretMenu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/onboarding/ScreenKit.h"
#include "bridge/camera/WebcamRendererConfig.h"
#include "core/localization/LanguageManager.h"
#include "core/logging/MobileDebugView.h"
#include "core/popups/ChoicePopup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/progress/ResourcesBankFixture.h"
#include "game/session/GameDataManager.h"
#include "game/stores/MockExternalAppDataStore.h"
#include "game/tutorials/TutoInGame.h"

namespace {

using namespace Havlora;
using namespace Havlora::ResourcesBankFixture;
using Model = WebcamRendererConfig::TovixModel;
using TovixApp::UISecretMenu;

// Wires the menu by hand to a real bank, a game data manager, a language manager and a camera
// configuration. The tests call the menu's methods directly and compare its labels with the
// settings and the save behind them.
class UISecretMenuTest : public BankTest {
protected:
    UISecretMenuTest() {
        connector->current = Child(Profile::LocalProfileID);
        // Three profiles are listed though one is current, so the fake-progress test can tell
        // writing to the whole list from writing to the current child alone.
        connector->list = ProfileList{connector->current, Child(7), Child(8)};
        bank = &Make(FiveMaskWorlds(), ItemConfigFixture::Content({"m1"}));
        // The 120 is the configured game length, which the panel shows for a child without a
        // stored length.
        manager = &engine.CreateObject("GameDataManager")
                       .AddComponent<GameDataManager>(TovixGameConfig{10, 120, 0});
        languages =
            &engine.CreateObject("LanguageManager").AddComponent<LanguageManager>(LanguageManager::Setup{});
        languages->SetCurrentLanguage(ELanguage::ENG);
        camera->SetToothbrushModel(Model::Addon_Shape3_V2P);

        panel = &engine.CreateObject("SecretMenu");
        // The panel is switched off before the menu is added, so opening it runs later, from Open,
        // when the labels and bindings are in place.
        panel->SetActive(false);
        menu = &panel->AddComponent<UISecretMenu>();
        using Label = engine::ComponentHandle<engine::Text>;
        // The table pairs the address of each label handle in the menu with a child name, so the
        // loop below can create a text and store its handle in the right field.
        const std::vector<std::pair<Label*, std::string>> labels{
            {&menu->diamondText, "diamonds"}, {&menu->levelText, "levels"}, {&menu->timeText, "time"},
            {&menu->langText, "language"},    {&menu->brushText, "model"},  {&menu->tutoText, "tutorials"},
            {&menu->brushLimitText, "limit"}, {&menu->debugText, "debug"}};
        for (const auto& [label, name] : labels) {
            *label = panel->CreateChild(name).AddComponent<engine::Text>().WeakFromThis<engine::Text>();
        }
        menu->webcamConfig = camera;
        menu->InjectBindings(files, mock, converter, {});
        menu->InjectProfiles(connector);
        // The per-child settings keys in these tests are a fixed prefix followed by this id.
        id = Profile::GetID(connector->current);
    }

    // Switching off first makes the panel open again even if it is already showing, so it reads
    // the settings and the save afresh.
    void Open() {
        panel->SetActive(false);
        panel->SetActive(true);
    }

    static std::string Shown(const engine::ComponentHandle<engine::Text>& label) {
        return label.lock()->text;
    }

    // The save is taken as a copy, changed and stored back whole, which leaves its other fields as
    // they were.
    void SetDiamonds(std::int32_t diamonds) {
        GameData data = bank->GameSaveData();
        data.SoftCurrency = diamonds;
        bank->SetGameSaveData(data);
    }

    // The repository stands before the converter and the mock because members are initialised in
    // the order they are declared, and both take it.
    std::shared_ptr<WorldConfigRepository> repository = std::make_shared<WorldConfigRepository>(
        LevelConfigurationList{FiveMaskWorlds(), ItemConfigFixture::Content({"m1"})});
    std::shared_ptr<GameProgressConverter> converter = std::make_shared<GameProgressConverter>(
        repository, std::make_shared<UnlockedItemsComputer>(repository));
    // The menu and the fake-progress test share this one store, so the test can work out the
    // expected data from the source the menu uses.
    std::shared_ptr<MockExternalAppDataStore> mock =
        std::make_shared<MockExternalAppDataStore>(repository, log.logger, 42);
    std::shared_ptr<WebcamRendererConfig> camera = std::make_shared<WebcamRendererConfig>();
    ResourcesBank* bank = nullptr;
    GameDataManager* manager = nullptr;
    LanguageManager* languages = nullptr;
    engine::SceneObject* panel = nullptr;
    UISecretMenu* menu = nullptr;
    std::string id;
};

TEST_F(UISecretMenuTest, OpeningShowsWhatIsInEffectAndWritesNothing) {
    SetDiamonds(35);
    engine.Settings().SetInt(GameDataManager::brushingTimeKey + id, 90);
    manager->GameConfig().GameDuration = 90;
    // auto makes this a copy of the settings, so a value written while the panel opens shows up as
    // a difference.
    const auto before = engine.Settings().Values();

    Open();

    EXPECT_EQ(engine.Settings().Values(), before);
    EXPECT_FLOAT_EQ(manager->GameConfig().GameDuration, 90.0f) << "the parents' length stays";
    EXPECT_EQ(camera->ToothbrushModel(), Model::Addon_Shape3_V2P) << "the model in use stays";
    EXPECT_EQ(menu->profileID(), id);
    EXPECT_EQ(Shown(menu->diamondText), "35");
    EXPECT_EQ(Shown(menu->levelText), "1");
    EXPECT_EQ(Shown(menu->timeText), "90");
    EXPECT_EQ(Shown(menu->langText), "ENG");
    EXPECT_EQ(Shown(menu->brushText), "Addon_Shape3_V2P");
    EXPECT_EQ(Shown(menu->tutoText), "ON");
    EXPECT_EQ(Shown(menu->brushLimitText), "ON");
    EXPECT_EQ(Shown(menu->debugText), "OFF");

    // Without a length of its own the child plays the configured 120.
    engine.Settings().DeleteKey(GameDataManager::brushingTimeKey + id);
    manager->GameConfig().GameDuration = 120;
    Open();
    EXPECT_EQ(Shown(menu->timeText), "120");
    EXPECT_FLOAT_EQ(manager->GameConfig().GameDuration, 120.0f);

    // The panel's own choices are shown, and its language applied again.
    engine.Settings().SetInt(UISecretMenu::timerCheatKey + id, 60);
    engine.Settings().SetString(UISecretMenu::langueCheatKey + id, "CHI");
    // The three switches do not read alike: a stored 1 turns the tutorials and the brush limit OFF
    // but the debug view ON.
    engine.Settings().SetInt(TutoInGame::GlobalTutoDisplayKey, 1);
    engine.Settings().SetInt(UISecretMenu::cheatBrushLimitKey, 1);
    engine.Settings().SetInt(MobileDebugView::settingsKey, 1);
    Open();
    EXPECT_EQ(Shown(menu->timeText), "60");
    EXPECT_EQ(languages->CurrentLanguage(), ELanguage::CHI);
    EXPECT_EQ(Shown(menu->langText), "CHI");
    EXPECT_EQ(Shown(menu->tutoText), "OFF");
    EXPECT_EQ(Shown(menu->brushLimitText), "OFF");
    EXPECT_EQ(Shown(menu->debugText), "ON");
    EXPECT_TRUE(MobileDebugView::Instance()->IsActive());
}

TEST_F(UISecretMenuTest, TheGameLengthStepsWithin30To210) {
    struct Case {
        std::string shown;
        std::int32_t step;
        std::string after;
        bool stored;
    };
    // A step that would leave 30 to 210 is dropped whole: 210 + 10 = 220 leaves label, key and
    // game length untouched, while 200 + 10 = 210 still lands on the bound. A text that is not a
    // whole number, such as 12.5 or nothing, drops the step too.
    for (const Case& c :
         {Case{"200", 10, "210", true}, Case{"210", 10, "210", false}, Case{"40", -10, "30", true},
          Case{"30", -10, "30", false}, Case{"12.5", 10, "12.5", false}, Case{"", 10, "", false}}) {
        // The key from the row before is removed, otherwise the check that nothing was stored
        // would find it.
        engine.Settings().DeleteKey(UISecretMenu::timerCheatKey + id);
        manager->GameConfig().GameDuration = 120;
        Open();
        // The step starts from the text in the label and not from the game length: with 200
        // written here and 120 configured, +10 gives 210.
        menu->timeText.lock()->text = c.shown;
        menu->changeTimer(c.step);
        EXPECT_EQ(Shown(menu->timeText), c.after) << c.shown << " " << c.step;
        EXPECT_EQ(engine.Settings().HasKey(UISecretMenu::timerCheatKey + id), c.stored) << c.shown;
        // The text is parsed just for the rows that store something, because std::stoi throws on
        // the empty one.
        if (c.stored) {
            EXPECT_EQ(engine.Settings().GetInt(UISecretMenu::timerCheatKey + id), std::stoi(c.after));
            EXPECT_FLOAT_EQ(manager->GameConfig().GameDuration, std::stof(c.after));
        } else {
            EXPECT_FLOAT_EQ(manager->GameConfig().GameDuration, 120.0f) << c.shown;
        }
    }
}

TEST_F(UISecretMenuTest, LanguagesStepThroughTheThreeWithoutWrapping) {
    Open();
    // The order is ENG, FRA, CHI. A step back from ENG and a step on from CHI both stay where they
    // are.
    const std::vector<std::pair<std::int32_t, std::string>> steps{
        {-1, "ENG"}, {1, "FRA"}, {1, "CHI"}, {1, "CHI"}};
    for (const auto& [step, shown] : steps) {
        menu->changeLanguage(step);
        EXPECT_EQ(Shown(menu->langText), shown) << step;
        EXPECT_EQ(LanguageRowName(languages->CurrentLanguage()), shown);
    }
    EXPECT_EQ(engine.Settings().GetString(UISecretMenu::langueCheatKey + id), "CHI");

    // A language outside the three counts as the first.
    engine.Settings().DeleteKey(UISecretMenu::langueCheatKey + id);
    languages->SetCurrentLanguage(ELanguage::SPA);
    Open();
    EXPECT_EQ(Shown(menu->langText), "SPA");
    // SPA is shown as it is but has no place among the three, so the step counts from the first: 0
    // + 1 is FRA.
    menu->changeLanguage(1);
    EXPECT_EQ(Shown(menu->langText), "FRA");
}

TEST_F(UISecretMenuTest, TheModelChooserOffersItsModelsInNumberOrderAndAppliesTheChosenOne) {
    // The names follow the models' numbers and not the alphabet. Each step moves an index into
    // this list, so a change of order changes what a step selects.
    EXPECT_EQ(UISecretMenu::modelesBrushTovix(),
              (std::vector<std::string>{"PELLMOR_ADDON_V1", "TOVIX_SHOW_A", "TOVIX_SHOW_A_PAINTED",
                                        "PELLMOR_ADDON_V2_BETA_TEST", "PELLMOR_ADDON_V3_PRODUCT"}));
    EXPECT_EQ(UISecretMenu::modelesBrush().size(), WebcamRendererConfig::ModelNames().Rows().size());
    EXPECT_EQ(UISecretMenu::modelesBrush().front(), "Addon_Shape1_V1");

    camera->SetToothbrushModel(Model::PELLMOR_ADDON_V2_BETA_TEST);
    Open();
    // The model in use is fourth in the list, so opening sets the index to 3 without applying
    // anything.
    EXPECT_EQ(menu->indexBrush, 3);
    // From index 3, one step reaches 4 and the next stays there, as 4 is the last. Then 4 - 4 = 0
    // selects the first, and a further step back stays on it.
    const std::vector<std::pair<std::int32_t, Model>> steps{{1, Model::PELLMOR_ADDON_V3_PRODUCT},
                                                            {1, Model::PELLMOR_ADDON_V3_PRODUCT},
                                                            {-4, Model::PELLMOR_ADDON_V1},
                                                            {-1, Model::PELLMOR_ADDON_V1}};
    for (const auto& [step, model] : steps) {
        menu->changeBrush(step);
        EXPECT_EQ(camera->ToothbrushModel(), model) << step;
        EXPECT_EQ(Shown(menu->brushText), WebcamRendererConfig::ModelNames().RequireName(model));
    }
}

TEST_F(UISecretMenuTest, SwitchesFlipTheirKeysAndLabels) {
    auto& settings = engine.Settings();
    Open();
    menu->changeTuto();
    EXPECT_EQ(settings.GetInt(TutoInGame::GlobalTutoDisplayKey), 1);
    EXPECT_EQ(Shown(menu->tutoText), "OFF");
    menu->changeTuto();
    // Turning the tutorials back on removes their key, whereas the brush limit and the debug view
    // store a 0.
    EXPECT_FALSE(settings.HasKey(TutoInGame::GlobalTutoDisplayKey));
    EXPECT_EQ(Shown(menu->tutoText), "ON");

    menu->changeBrushLimit();
    EXPECT_EQ(settings.GetInt(UISecretMenu::cheatBrushLimitKey), 1);
    EXPECT_EQ(Shown(menu->brushLimitText), "OFF");
    menu->changeBrushLimit();
    // The fallback of -1 tells a stored 0 from a key that is not there.
    EXPECT_EQ(settings.GetInt(UISecretMenu::cheatBrushLimitKey, -1), 0);
    EXPECT_EQ(Shown(menu->brushLimitText), "ON");

    menu->ChangeDebugMode();
    EXPECT_EQ(settings.GetInt(MobileDebugView::settingsKey), 1);
    EXPECT_EQ(Shown(menu->debugText), "ON");
    EXPECT_TRUE(MobileDebugView::Instance()->IsActive());
    menu->ChangeDebugMode();
    EXPECT_EQ(settings.GetInt(MobileDebugView::settingsKey, -1), 0);
    EXPECT_EQ(Shown(menu->debugText), "OFF");
    EXPECT_FALSE(MobileDebugView::Instance()->IsActive());

    // Unlike the switches above, this one takes the wanted state as an argument and does not flip
    // the current one.
    menu->toggle4RVDebugMode(true);
    EXPECT_TRUE(camera->Debug4RV());
    menu->toggle4RVDebugMode(false);
    EXPECT_FALSE(camera->Debug4RV());
}

TEST_F(UISecretMenuTest, DiamondsNeverGoBelowZero) {
    struct Case {
        std::int32_t had;
        std::int32_t added;
        std::int32_t left;
    };
    // A step that would end below zero is refused whole and not cut to zero: 30 - 50 leaves 30. 50
    // - 50 = 0 is still accepted.
    for (const Case& c : {Case{30, -50, 30}, Case{80, -50, 30}, Case{50, -50, 0}, Case{0, 100, 100}}) {
        SetDiamonds(c.had);
        Open();
        menu->addDiamond(c.added);
        EXPECT_EQ(bank->GameSaveData().SoftCurrency, c.left) << c.had << " " << c.added;
        EXPECT_EQ(Shown(menu->diamondText), std::to_string(c.left));
    }
}

TEST_F(UISecretMenuTest, WorldStepsCompleteTheWorldsBeforeTheLastOpenOne) {
    Open();
    ASSERT_EQ(menu->checkLevelUnlock(), 1);

    // Opening the second world means completing the first: its five masks move to the available
    // list with a count of one each, and its finished games are set to 10.
    menu->setLevelUnlocked(1);
    GameData data = bank->GameSaveData();
    const auto& first = data.Levels.at(0);
    EXPECT_EQ(first.AvailableMasks, (std::vector<std::string>{"a1", "a2", "a3", "a4", "a5"}));
    EXPECT_EQ(first.MaskCount, (std::vector<std::int32_t>{1, 1, 1, 1, 1}));
    EXPECT_TRUE(first.UnavailableMasks.empty());
    EXPECT_EQ(first.NbFinishedGame, 10);
    EXPECT_EQ(first.NbFinishedGameWithMask, 10);
    // The worlds after it keep their five masks unwon, the newly opened one included, so it starts
    // empty.
    for (std::size_t i = 1; i < data.Levels.size(); ++i) {
        EXPECT_TRUE(data.Levels[i].AvailableMasks.empty());
        EXPECT_EQ(data.Levels[i].UnavailableMasks.size(), 5u);
        EXPECT_EQ(data.Levels[i].MaskCount, (std::vector<std::int32_t>(5, 0)));
        EXPECT_EQ(data.Levels[i].NbFinishedGame, 0);
    }
    // The newly opened world is also left in the settings as an unlock still to be shown.
    EXPECT_EQ(engine.Settings().GetString(ResourcesBank::NewWorldUnlockedKey), "W2");
    EXPECT_EQ(Shown(menu->levelText), "2");

    menu->setLevelUnlocked(1);
    // Two steps of one from a single open world give three, which is the whole content here; the
    // next step therefore has nowhere to go.
    EXPECT_EQ(menu->checkLevelUnlock(), 3);
    EXPECT_EQ(engine.Settings().GetString(ResourcesBank::NewWorldUnlockedKey), "W3");

    // Every world open: nothing more to open, nothing stored.
    data = bank->GameSaveData();
    menu->setLevelUnlocked(1);
    EXPECT_EQ(Shown(menu->levelText), "END");
    // Both saves are compared as JSON text, so a change in any written field would be noticed and
    // not just one in the worlds.
    EXPECT_EQ(engine::json::ToJson(bank->GameSaveData()), engine::json::ToJson(data));

    // Down to one: only the first world is open and no unlock is left to show.
    menu->setLevelUnlocked(-2);
    EXPECT_EQ(menu->checkLevelUnlock(), 1);
    EXPECT_EQ(Shown(menu->levelText), "1");
    EXPECT_TRUE(bank->GameSaveData().Levels.at(0).AvailableMasks.empty());
    EXPECT_FALSE(engine.Settings().HasKey(ResourcesBank::NewWorldUnlockedKey));

    data = bank->GameSaveData();
    // One open world is the lowest count, so this step changes neither the label nor the save.
    menu->setLevelUnlocked(-1);
    EXPECT_EQ(Shown(menu->levelText), "1");
    EXPECT_EQ(engine::json::ToJson(bank->GameSaveData()), engine::json::ToJson(data));
}

TEST_F(UISecretMenuTest, TheFakeProgressIsWrittenOnlyOnceConfirmed) {
    // The popup exists from the start but is handed to the menu later, so the first request below
    // runs without one.
    auto& popup = TovixApp::ScreenKit::ChoicePopupOn(*panel, "FakeProgressPopup");
    Open();
    // Nothing to ask in: nothing is written.
    menu->askCreateGameData();
    for (const auto& profile : *connector->list) {
        EXPECT_FALSE(files->GameDataFileExists(profile));
    }

    menu->confirmPopup = popup.WeakFromThis<TovixCore::ChoicePopup>();
    menu->askCreateGameData();
    // A frame runs between asking and looking, so the popup has had its turn to appear before it
    // is checked and clicked.
    engine.Tick(0.1f);
    ASSERT_TRUE(popup.IsShown());
    EXPECT_EQ(popup.TitleKey(), UISecretMenu::FakeProgressTitleKey);
    popup.FirstOption().button.lock()->Click();
    EXPECT_FALSE(popup.IsShown());
    for (const auto& profile : *connector->list) {
        EXPECT_FALSE(files->GameDataFileExists(profile)) << "the first option cancels";
    }

    // Cancelling does not use up the request: asking again shows the popup once more, and its
    // second option confirms.
    menu->askCreateGameData();
    engine.Tick(0.1f);
    popup.SecondOption().button.lock()->Click();
    EXPECT_FALSE(popup.IsShown());
    // The expected save takes the same path, from mock data through the converter. This works as
    // long as two fetches from the store give equal data, so a store that varied between calls
    // would break the comparison.
    const std::string expected = engine::json::ToJson(converter->ToGameData(mock->Fetch(nullptr)));
    // Confirming writes the same progress for each listed profile, not just for the child who is
    // playing.
    for (const auto& profile : *connector->list) {
        const auto written = files->LoadGameData(profile);
        ASSERT_TRUE(written.has_value()) << Profile::GetID(profile);
        EXPECT_EQ(engine::json::ToJson(*written), expected);
    }
    // The open panel is refreshed after the write, so its diamonds match the replaced save.
    EXPECT_EQ(Shown(menu->diamondText), std::to_string(bank->GameSaveData().SoftCurrency));
}

} // namespace
