/*
 * Drives the parents' settings screen through its public calls and checks a change at its label,
 * in the settings store and in the game data, language manager, mixer or analytics behind it. The
 * fixture signs the family in and wires the analytics. A test then calls Build, which leaves the
 * screen inactive, and activates it or calls Reopen before it reads a label. Brushing length and
 * language are stored under keys that end in the child's id, while the sound and spit switches
 * have one key for the whole app.
 */
#include "app/parents/UIPArentParameters.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../startup/AppFixture.h"
#include "app/parents/UITextWithDate.h"
#include "core/analytics/AnalyticsSendEvent.h"
#include "core/analytics/ICurrentProfileID.h"
#include "core/audio/AudioMixerConstants.h"
#include "core/localization/LanguageManager.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/loop/ScriptedGame.h"
#include "game/session/GameDataManager.h"
#include "platform/analytics/ProductAnalyticsClient.h"
#include "platform/analytics/WebAnalyticsClient.h"

namespace {

using Havlora::ELanguage;
using Havlora::GameDataManager;
using Keys = TovixCore::AudioMixerConstants;
using TovixApp::UIPArentParameters;

// Gives the analytics front a fixed id that does not depend on the connector, so a switch between
// Ada and Bob cannot change what the front is told.
struct NoProfile : TovixCore::Analytics::ICurrentProfileID {
    std::string CurrentProfileIDOrDefault() const override { return Havlora::Profile::NoProfileID; }
};

// A signed-in family of two children, Ada (current) and Bob, the settings screen laid out as the
// parents' scene lays it out, the game data of a 120 s configuration and the language manager.
class Parameters : public startup_test::AppFixture {
public:
    // The analytics objects and the language manager come from the member initializers below,
    // which run before this body, so they can be wired here. Bob is added to the account before
    // the connector starts, so both children are in the list it loads.
    Parameters() {
        account = PhoneAccount(true);
        Backend().Store().AddProfile(account, "Bob", 5);
        AddReceiver();
        connector->ConnectOnStart();
        // The profile list is read right after this, so the backend's answer must have arrived
        // within these two frames.
        Frames(2);
        ada = connector->Profiles()->at(0)->ID();
        bob = connector->Profiles()->at(1)->ID();

        front.googleAnalytics = web.WeakFromThis<platform::WebAnalyticsClient>();
        front.InjectBindings(std::make_shared<platform::ProductAnalyticsClient>(),
                             std::make_shared<NoProfile>());
        // The screen's sound switch moves these three mixer parameters. They are exposed before
        // the screen exists, and the sound test reads their levels back.
        for (const char* key : {Keys::MusicVolKey, Keys::SFXVolKey, Keys::UIVolKey}) {
            mixer->ExposeParameter(key, 0);
        }
        languages.SetCurrentLanguage(ELanguage::ENG);
        // The 120 in this configuration is the length that the tests expect as "120 sec" for a
        // child with nothing stored.
        gameData = &engine.CreateObject("GameDataManager")
                        .AddComponent<GameDataManager>(Havlora::TovixGameConfig{10, 120, 0});
    }

    // Lays out the screen, hands it its labels, pages, mixer and connector, and returns it still
    // inactive. The caller activates it, so it opens with its links in place and after whatever
    // the test has put in the settings store.
    UIPArentParameters& Build() {
        screen = &engine.CreateObject("Parameters");
        screen->SetActive(false);
        auto& back = screen->CreateChild("Back").AddComponent<engine::Button>();
        // The back button's callback only counts, so a test can tell that the screen asked to be
        // closed exactly once.
        auto& made = screen->AddComponent<UIPArentParameters>(UIPArentParameters::Setup{
            .YesButton = back.WeakFromThis<engine::Button>(), .onClickYes = [this] { ++closed; }});
        // The scene object owns the text and the screen gets a weak handle to it, which is why
        // Label has to lock the handle before reading.
        auto label = [this](const char* name) {
            return screen->CreateChild(name).AddComponent<engine::Text>().WeakFromThis<engine::Text>();
        };
        made.languageLabel = label("Language");
        made.soundLabel = label("Sound");
        made.brushTimeLabel = label("Time");
        made.spitLabel = label("Spit");
        made.MainMenu = screen->CreateChild("MainMenu").Handle();
        auto& profilesPage = screen->CreateChild("ProfilesMenu");
        made.ProfilesMenu = profilesPage.Handle();
        destination = &profilesPage.CreateChild("Content");
        // Stands for content of the list that is not a profile row. Rebuilding the rows must leave
        // it in place, and RowNames reports it as "-Header" because it has no text.
        destination->CreateChild("Header");
        made.ProfilItemDestination = destination->Handle();
        scroll = &profilesPage.AddComponent<engine::ScrollRect>();
        // Starts away from the top, so a later 1 can only come from the screen having scrolled the
        // list.
        scroll->verticalNormalizedPosition = 0.2f;
        made.ScrollProfiles = scroll->WeakFromThis<engine::ScrollRect>();
        // The name is the row's first text; the edit button's caption follows it.
        made.ItemProfil = [](engine::SceneObject& parent) -> engine::SceneObject& {
            auto& row = parent.CreateChild("Row");
            row.CreateChild("Avatar");
            row.CreateChild("Name").AddComponent<engine::Text>("name");
            row.CreateChild("Edit").AddComponent<engine::Text>("edit");
            return row;
        };
        made.audioMixer = mixer;
        made.InjectBindings(connector);
        return made;
    }

    // The screen shown again, as the parents' zone shows it after a child was chosen.
    void Reopen() {
        screen->SetActive(false);
        screen->SetActive(true);
        Frames(1);
    }

    // Dereferences the locked handle without a check, so the text must still be alive when this is
    // called.
    std::string Label(const engine::ComponentHandle<engine::Text>& label) const { return label.lock()->text; }
    // The order is time, language, sound, spit, the same as in the labels of the stored-value
    // cases, which are compared with it as a whole.
    std::vector<std::string> Labels(const UIPArentParameters& shown) const {
        return {Label(shown.brushTimeLabel), Label(shown.languageLabel), Label(shown.soundLabel),
                Label(shown.spitLabel)};
    }
    // Takes the action of each recorded hit in the order it was sent, so a test can check both
    // which events went out and how many.
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        for (const auto& hit : web.EventHits()) {
            names.push_back(hit.action);
        }
        return names;
    }
    // Lists the children of the destination in order, each by its first text, or by "-" and its
    // object name when it has none. Destroyed children may still be in the list, so they are left
    // out; otherwise old rows would be counted beside the new ones.
    std::vector<std::string> RowNames() const {
        std::vector<std::string> names;
        for (const auto& child : destination->Children()) {
            if (!child->IsDestroyed()) {
                const auto* text = child->GetComponentInChildren<engine::Text>(true);
                names.push_back(text != nullptr ? text->text : "-" + child->Name());
            }
        }
        return names;
    }
    engine::SettingsStore& Settings() { return engine.Settings(); }
    // Per-child settings are the key name followed directly by the profile id, so Ada and Bob
    // never share an entry.
    std::string Key(const char* name, std::int64_t profile) const { return name + std::to_string(profile); }

    std::int64_t account = 0;
    std::int64_t ada = 0;
    std::int64_t bob = 0;
    ::AnalyticsSendEvent& front =
        engine.CreateObject(::AnalyticsSendEvent::ObjectName).AddComponent<::AnalyticsSendEvent>();
    platform::WebAnalyticsClient& web =
        engine.CreateObject("GoogleAnalytics").AddComponent<platform::WebAnalyticsClient>();
    Havlora::LanguageManager& languages =
        engine.CreateObject("LanguageManager")
            .AddComponent<Havlora::LanguageManager>(Havlora::LanguageManager::Setup{});
    // Shared between the fixture and the screen, so the test can read the levels that the screen
    // has set.
    std::shared_ptr<engine::AudioMixer> mixer = std::make_shared<engine::AudioMixer>("MainMixer");
    // Set by the constructor, while the three pointers after it stay null until Build has run.
    GameDataManager* gameData = nullptr;
    engine::SceneObject* screen = nullptr;
    engine::SceneObject* destination = nullptr;
    engine::ScrollRect* scroll = nullptr;
    int closed = 0;
};

// Walks Ada's length through both ends of its range, then switches to Bob and back to show that
// each child keeps a separate length.
TEST_F(Parameters, TheDurationSteps15SecondsAPressAndStopsAtItsEnds) {
    auto& shown = Build();
    screen->SetActive(true);
    Frames(1);
    EXPECT_EQ(shown.ProfileID(), std::to_string(ada));
    EXPECT_EQ(Label(shown.brushTimeLabel), "120 sec") << "the configured length before any change";
    // Showing the configured length does not store it. Only a press writes the child's key.
    EXPECT_FALSE(Settings().HasKey(Key(GameDataManager::brushingTimeKey, ada)));

    struct Step {
        int val;
        int shown; // and stored
    };
    // The steps run on from one another, starting at 120. Six presses of 15 reach 210 and the
    // seventh stays there; -180 lands exactly on 30, where -15 and -1 change nothing; 180 goes
    // back up to 210, and the last step down leaves 195 for the checks below.
    const Step steps[] = {{15, 135},  {15, 150}, {15, 165}, {15, 180},  {15, 195}, {15, 210}, {15, 210},
                          {-180, 30}, {-15, 30}, {-1, 30},  {180, 210}, {1, 210},  {-15, 195}};
    for (const Step& step : steps) {
        // Records the length before the press, so a failure names the step as, for example, "210
        // by 15".
        SCOPED_TRACE(std::to_string(shown.TimeInt()) + " by " + std::to_string(step.val));
        shown.changeTimer(step.val);
        EXPECT_EQ(Label(shown.brushTimeLabel), std::to_string(step.shown) + " sec");
        EXPECT_EQ(shown.TimeInt(), step.shown);
        EXPECT_EQ(Settings().GetInt(Key(GameDataManager::brushingTimeKey, ada)), step.shown);
    }
    EXPECT_FLOAT_EQ(gameData->GameConfig().GameDuration, 195) << "Ada's game data follows her length";

    // Bob has no length of his own: the configured one, not Ada's that the game data holds.
    connector->SetCurrentProfile(bob);
    // Changing the current profile alone is not enough for the check: the screen has to be shown
    // again before its label is Bob's.
    Reopen();
    EXPECT_EQ(Label(shown.brushTimeLabel), "120 sec");
    // Bob steps from the configured 120 to 105. Had the screen started from the 195 in the game
    // data, 180 would be stored here.
    shown.changeTimer(-15);
    EXPECT_EQ(Settings().GetInt(Key(GameDataManager::brushingTimeKey, bob)), 105);
    EXPECT_EQ(Settings().GetInt(Key(GameDataManager::brushingTimeKey, ada)), 195);
    EXPECT_FLOAT_EQ(gameData->GameConfig().GameDuration, 195) << "Bob's change leaves Ada's game data";

    connector->SetCurrentProfile(ada);
    Reopen();
    EXPECT_EQ(Label(shown.brushTimeLabel), "195 sec");
}

// Changes both of Ada's values on the screen, then starts one game as Bob and one as Ada. The game
// data has to pick up the current child's values when play begins, not when the settings change.
TEST_F(Parameters, AChildsLengthAndLanguageReachOnlyThatChildsNextGame) {
    auto& shown = Build();
    screen->SetActive(true);
    Frames(1);
    // 120 plus 30 gives the 150 that Ada's game has to run with.
    shown.changeTimer(30);
    shown.changeLanguage(1);
    ASSERT_EQ(languages.CurrentLanguage(), ELanguage::FRA);

    auto& game = engine.CreateObject("TovixGame").AddComponent<Havlora::test::ScriptedGame>();
    connector->SetCurrentProfile(bob);
    // Puts the running language back to English by hand, so the French seen in Ada's game can only
    // come from what was stored for her.
    languages.SetCurrentLanguage(ELanguage::ENG);
    // The game data must be attached before BeginPlay, since the start of play is what makes it
    // take over the current child's settings.
    gameData->AttachToGame(game);
    game.BeginPlay();
    EXPECT_EQ(gameData->ProfileID(), std::to_string(bob));
    EXPECT_FLOAT_EQ(gameData->GameConfig().GameDuration, 120);
    EXPECT_EQ(languages.CurrentLanguage(), ELanguage::ENG);

    connector->SetCurrentProfile(ada);
    game.BeginPlay();
    EXPECT_FLOAT_EQ(gameData->GameConfig().GameDuration, 150);
    EXPECT_EQ(languages.CurrentLanguage(), ELanguage::FRA);
}

// Checks one language step at a time from a known start. The screen's list is English, French,
// Chinese at places 0, 1 and 2; a step that would leave it changes neither label, store nor
// language.
TEST_F(Parameters, TheLanguageStepsOnePlaceAPressWithoutWrappingAround) {
    struct Case {
        ELanguage current;
        int val;
        std::string label; // and stored; empty: nothing changes
        ELanguage after;
        int index;
    };
    // The new place is the old one plus the step. An unlisted language has place -1, so +1 gives
    // 0, which is English, and -1 gives -2, which is outside the list.
    const Case cases[] = {
        {ELanguage::ENG, 1, "FRA", ELanguage::FRA, 1},
        {ELanguage::FRA, 1, "CHI", ELanguage::CHI, 2},
        {ELanguage::CHI, 1, "", ELanguage::CHI, 2},
        {ELanguage::FRA, -1, "ENG", ELanguage::ENG, 0},
        {ELanguage::ENG, -1, "", ELanguage::ENG, 0},
        {ELanguage::ENG, 2, "CHI", ELanguage::CHI, 2},
        // A language the screen does not list: +1 is the first, -1 nothing.
        {ELanguage::SPA, 1, "ENG", ELanguage::ENG, 0},
        {ELanguage::SPA, -1, "", ELanguage::SPA, -1},
    };
    auto& shown = Build();
    const std::string key = Key(GameDataManager::languageSavedKey, ada);
    for (const Case& c : cases) {
        SCOPED_TRACE(Havlora::LanguageRowName(c.current) + " by " + std::to_string(c.val));
        // A stored language wins over the current one when the screen opens. Without this, the CHI
        // stored by the English +2 case would replace the Spanish that the next case starts from.
        Settings().DeleteKey(key);
        languages.SetCurrentLanguage(c.current);
        Reopen();
        const std::string before = Label(shown.languageLabel);
        EXPECT_EQ(before, Havlora::LanguageRowName(c.current));
        shown.changeLanguage(c.val);
        EXPECT_EQ(Label(shown.languageLabel), c.label.empty() ? before : c.label);
        EXPECT_EQ(Settings().GetString(key), c.label);
        EXPECT_EQ(languages.CurrentLanguage(), c.after);
        EXPECT_EQ(shown.LanguageIndex(), c.index);
    }
}

// Two date texts are out of easy reach, one under an inactive panel of an added scene and one on
// an object kept across loads. One language step on the screen has to refresh the day and month
// names of both.
TEST_F(Parameters, ALanguageStepRetabsTheDateTextsOfEveryLoadedScene) {
    languages.SetCurrentLanguage(ELanguage::FRA);
    engine.Scenes().Register("Dashboard", [](engine::Scene& scene) {
        auto& panel = scene.CreateObject("Calendar");
        panel.CreateChild("Title").AddComponent<TovixApp::UITextWithDate>();
        panel.SetActive(false);
    });
    engine.Scenes().Load("Dashboard", engine::LoadSceneMode::Additive);
    auto* kept = &engine.CreateObject("Kept").AddComponent<TovixApp::UITextWithDate>();
    engine.Scenes().KeepAcrossLoads(kept->Object());
    auto& shown = Build();
    screen->SetActive(true);
    Frames(1);
    // The kept object is not found under the Dashboard's roots, so it goes into the list by hand
    // and the walk below adds the other one.
    std::vector<TovixApp::UITextWithDate*> dates{kept};
    for (const auto& root : engine.Scenes().Find("Dashboard")->Roots()) {
        for (auto* found : root->GetComponentsInChildren<TovixApp::UITextWithDate>(true)) {
            dates.push_back(found);
        }
    }
    // Guards the loops that follow: with an empty or short list they would pass without checking
    // both texts.
    ASSERT_EQ(dates.size(), 2u);
    for (auto* date : dates) {
        // Fills the names in French first. SetTab is not called again after the step, so the
        // English names further down must come from the screen. Both tables count from zero: day 3
        // is Thursday and month 5 is June.
        date->SetTab();
        EXPECT_EQ(date->tabDayWeek[3], "Jeudi");
    }

    // French is at place 1, so -1 makes the language English.
    shown.changeLanguage(-1);
    for (auto* date : dates) {
        EXPECT_EQ(date->tabDayWeek[3], "Thursday");
        EXPECT_EQ(date->tabMonth[5], "Jun");
    }
}

// Puts odd values in the store before the screen opens. An unreadable length or language falls
// back to the configuration or the current language. A stored switch that is not the whole number
// meaning on reads as off, whereas an absent one reads as on.
TEST_F(Parameters, StoredValuesItCannotReadShowOffTheCurrentLanguageOrTheConfiguredLength) {
    languages.SetCurrentLanguage(ELanguage::ENG);
    auto& shown = Build();
    struct Case {
        std::string name;
        std::function<void(engine::SettingsStore&)> store;
        std::vector<std::string> labels; // time, language, sound, spit
        ELanguage language;
    };
    const std::string timeKey = Key(GameDataManager::brushingTimeKey, ada);
    const std::string languageKey = Key(GameDataManager::languageSavedKey, ada);
    // The two switches are stored in opposite senses: sound is on for 1, while the spit key
    // disables, so 1 shows OFF and 0 shows ON. The type counts too: the text "1" for sound and the
    // text "0" or the float 0 for spit all show OFF. A language stored as the number 1 is not
    // taken for French.
    const Case cases[] = {
        {"nothing stored", [](engine::SettingsStore&) {}, {"120 sec", "ENG", "ON", "ON"}, ELanguage::ENG},
        {"all stored",
         [&](engine::SettingsStore& s) {
             s.SetInt(timeKey, 45);
             s.SetString(languageKey, "CHI");
             s.SetInt(Keys::MusicVolValueKey, 0);
             s.SetInt(UIPArentParameters::DisableSpitKey, 1);
         },
         {"45 sec", "CHI", "OFF", "OFF"},
         ELanguage::CHI},
        {"spit pause explicitly on, a language in small letters",
         [&](engine::SettingsStore& s) {
             s.SetInt(UIPArentParameters::DisableSpitKey, 0);
             s.SetString(languageKey, "fra");
         },
         {"120 sec", "FRA", "ON", "ON"},
         ELanguage::FRA},
        {"texts where numbers belong",
         [&](engine::SettingsStore& s) {
             s.SetString(timeKey, "ninety");
             s.SetString(Keys::MusicVolValueKey, "1");
             s.SetString(UIPArentParameters::DisableSpitKey, "0");
         },
         {"120 sec", "ENG", "OFF", "OFF"},
         ELanguage::ENG},
        {"numbers out of the switches, an unknown language",
         [&](engine::SettingsStore& s) {
             s.SetInt(Keys::MusicVolValueKey, 5);
             s.SetFloat(UIPArentParameters::DisableSpitKey, 0);
             s.SetString(languageKey, "Klingon");
         },
         {"120 sec", "ENG", "OFF", "OFF"},
         ELanguage::ENG},
        {"a language stored as a number",
         [&](engine::SettingsStore& s) { s.SetInt(languageKey, 1); },
         {"120 sec", "ENG", "ON", "ON"},
         ELanguage::ENG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before stored. The opening itself also writes the music switch, so
        // even the first case leaves a key behind.
        for (const std::string& key : {timeKey, languageKey, std::string(Keys::MusicVolValueKey),
                                       std::string(UIPArentParameters::DisableSpitKey)}) {
            Settings().DeleteKey(key);
        }
        // A case with a stored language changes the running one as well, so without this reset the
        // Chinese of one case would still be current when the next opens.
        languages.SetCurrentLanguage(ELanguage::ENG);
        c.store(Settings());
        Reopen();
        EXPECT_EQ(Labels(shown), c.labels);
        EXPECT_EQ(languages.CurrentLanguage(), c.language);
        EXPECT_TRUE(Settings().HasKey(Keys::MusicVolValueKey)) << "an absent music switch is set on";
    }
    // From an unreadable spit switch one press turns the pause on.
    Settings().SetString(UIPArentParameters::DisableSpitKey, "yes");
    Reopen();
    EXPECT_EQ(Label(shown.spitLabel), "OFF");
    shown.changeSpit(0);
    EXPECT_EQ(Label(shown.spitLabel), "ON");
    // The default of -1 tells a stored 0 from a key that is not there.
    EXPECT_EQ(Settings().GetInt(UIPArentParameters::DisableSpitKey, -1), 0);
}

// Turns both switches off as Ada and on again as Bob, following them through the store, the mixer
// levels and the analytics hits.
TEST_F(Parameters, TheSoundAndSpitSwitchesAreTheWholeAppsAndTellAnalytics) {
    // Three different default levels, so a parameter restored from another one's default would be
    // noticed.
    Settings().SetFloat(Keys::MusicDefaultVolKey, -4);
    Settings().SetFloat(Keys::SFXDefaultVolKey, -3);
    Settings().SetFloat(Keys::UIDefaultVolKey, -6);
    Settings().SetInt(Keys::SFXVolValueKey, 1);
    auto& shown = Build();
    screen->SetActive(true);
    Frames(1);
    EXPECT_EQ(Label(shown.soundLabel), "ON");
    EXPECT_EQ(Label(shown.spitLabel), "ON");

    // The argument is 0 for turning off here and for turning on again further down: each press
    // flips the stored state, and the argument does not name the new one.
    shown.changeSounds(0);
    shown.changeSpit(0);
    EXPECT_EQ(Label(shown.soundLabel), "OFF");
    EXPECT_EQ(Label(shown.spitLabel), "OFF");
    EXPECT_EQ(Settings().GetInt(UIPArentParameters::DisableSpitKey), 1);
    for (const char* key : {Keys::MusicVolValueKey, Keys::SFXVolValueKey}) {
        EXPECT_EQ(Settings().GetInt(key, -1), 0) << key;
    }
    for (const char* key : {Keys::MusicVolKey, Keys::SFXVolKey, Keys::UIVolKey}) {
        // A parameter the mixer does not know would give 99, which none of the checks expects.
        EXPECT_EQ(mixer->GetFloat(key).value_or(99), -80) << key;
    }
    EXPECT_EQ(Events(), (std::vector<std::string>{"Preferences_Sound", "Preferences_Spit"}));

    // Bob sees the same switches, and turns them back for everyone.
    connector->SetCurrentProfile(bob);
    Reopen();
    EXPECT_EQ(Label(shown.soundLabel), "OFF");
    EXPECT_EQ(Label(shown.spitLabel), "OFF");
    shown.changeSounds(0);
    shown.changeSpit(0);
    EXPECT_EQ(Label(shown.soundLabel), "ON");
    EXPECT_EQ(Label(shown.spitLabel), "ON");
    EXPECT_EQ(Settings().GetInt(UIPArentParameters::DisableSpitKey, -1), 0);
    EXPECT_EQ(Settings().GetInt(Keys::MusicVolValueKey), 1);
    EXPECT_EQ(Settings().GetInt(Keys::SFXVolValueKey), 1);
    // Turning the sound on brings each parameter back to its stored default, not to the 0 it was
    // exposed with.
    EXPECT_EQ(mixer->GetFloat(Keys::MusicVolKey).value_or(99), -4);
    EXPECT_EQ(mixer->GetFloat(Keys::SFXVolKey).value_or(99), -3);
    EXPECT_EQ(mixer->GetFloat(Keys::UIVolKey).value_or(99), -6);
    EXPECT_EQ(Events().size(), 4u);

    // The back button closes without the game's resume event.
    shown.OnYesClicked();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Events().size(), 4u);
}

// Opens the profile page and counts frames: the rows arrive on the tenth frame after the request,
// not before.
TEST_F(Parameters, TheProfilePageBuildsOneRowPerProfileASecondAfterItOpens) {
    auto& shown = Build();
    screen->SetActive(true);
    Frames(1);
    // Build leaves both pages as created, so the profile page being off shows that opening the
    // screen starts it on the main menu.
    EXPECT_TRUE(shown.MainMenu.lock()->ActiveSelf());
    EXPECT_FALSE(shown.ProfilesMenu.lock()->ActiveSelf());

    shown.initProfilsTempo();
    Frames(9);
    EXPECT_EQ(RowNames(), std::vector<std::string>{"-Header"});
    Frames(1);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"-Header", "Ada", "Bob"}));
    EXPECT_EQ(shown.Profiles().size(), 2u);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition, 1);

    // Opened twice in a row: the old rows go at once and one set comes back; the header stays.
    scroll->verticalNormalizedPosition = 0.5f;
    shown.initProfilsTempo();
    Frames(5);
    // Asked again five frames into the first wait. If that wait were still running beside the new
    // one, its rows would come as well and the list below would hold two sets.
    shown.initProfilsTempo();
    Frames(1);
    EXPECT_EQ(RowNames(), std::vector<std::string>{"-Header"});
    // Long enough for both waits to have run out, so a second set would be visible by now.
    Frames(10);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"-Header", "Ada", "Bob"}));
    EXPECT_EQ(shown.Profiles().size(), 2u);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition, 1);
}

} // namespace
