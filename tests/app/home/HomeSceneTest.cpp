/*
 * Runs the app's registered scenes and checks what a child or parent sees on the home screen. A
 * test lands there through the start-up or loads the menu directly, then moves with taps at the
 * drawn position of a control, or with GoTo as a shortcut. The outcome is read back from the
 * navigator on the canvas, from the shown objects, and in places from the settings or the
 * backend's store. Scenes have to be registered before they are loaded, and frames have to run
 * before a result is read.
 */
#include "app/home/HomeScene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/home/GestureRecognizer.h"
#include "app/home/UIHomeBackgrounds.h"
#include "app/home/UIManager.h"
#include "app/home/UINotification.h"
#include "app/home/UIProfilCircle.h"
#include "app/startup/AppFixture.h"
#include "app/startup/AppScenes.h"
#include "app/startup/BackendConnectionInitializer.h"
#include "engine/Engine.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace {

using TovixApp::AppScenes;
using TovixApp::HomeScene;

class HomeSceneTest : public startup_test::AppFixture {
public:
    // The family's child signed in on the phone, landed home through the start-up.
    void LandSignedIn() {
        // The phone's account is set up before the start-up scene loads, because the start-up is
        // what signs it in. The closing ASSERT leaves this helper alone: after a failure the
        // calling test still runs on.
        AddReceiver();
        PhoneAccount(true);
        Register();
        engine.Scenes().Load(AppScenes::StartupSceneName);
        Frames(4);
        ASSERT_EQ(engine.Scenes().Active().Name(), AppScenes::MainMenuSceneName);
    }

    void Register() {
        AppScenes::Options options;
        options.game = {"", 64, 36};
        AppScenes::Register(engine, options);
    }

    // Looked up afresh at each call because loading a scene brings a new canvas; do not keep the
    // reference across a load. A function that returns a value cannot use ASSERT, hence the EXPECT
    // before the dereference.
    Havlora::UIManager& Navigator() {
        auto* canvas = engine.Find(HomeScene::CanvasName);
        EXPECT_NE(canvas, nullptr);
        return *canvas->GetComponent<Havlora::UIManager>();
    }

    // While a move is still running the result reads "moving to Homepage" and not "Homepage", so
    // comparing with a plain name also checks that the move has ended.
    std::string Panel() {
        const auto& navigator = Navigator();
        const auto panel = navigator._screens.at(static_cast<std::size_t>(navigator.CurrentScreen())).lock();
        return navigator.CanLaunchAnim() ? panel->Name() : "moving to " + panel->Name();
    }

    // Straight to a panel, as a test's shortcut.
    void GoTo(const std::string& name) {
        // A name that no panel has leaves the navigator where it was without failing, which is why
        // the table test asserts Panel() straight after.
        for (const auto& handle : Navigator()._screens) {
            if (const auto panel = handle.lock(); panel->Name() == name) {
                Navigator().GoPanelDirect(panel.get());
            }
        }
        Frames(1);
    }

    // The list follows the navigator's order and not the order of opening, so a popup over home
    // reads Homepage, AboutPanel.
    std::vector<std::string> ActivePanels() {
        std::vector<std::string> active;
        for (const auto& handle : Navigator()._screens) {
            if (const auto panel = handle.lock(); panel->ActiveSelf()) {
                active.push_back(panel->Name());
            }
        }
        return active;
    }

    // The shown object of that name; several panels have a back button, one shown at a time.
    engine::SceneObject* Shown(const std::string& name) {
        for (const auto& root : engine.Scenes().Active().Roots()) {
            if (auto* found = ShownBelow(*root, name)) {
                return found;
            }
        }
        return nullptr;
    }

    // The object's name, and its parents' names, end the path "A/B/C".
    static bool Matches(const engine::SceneObject& object, const std::string& path) {
        // Compares from the end of the path upwards. For "newItemsBadge/icon/Number" the object
        // must be Number, its parent icon and the parent above newItemsBadge; whatever lies higher
        // is not looked at. Running out of parents before the path ends is a mismatch, and a path
        // without a slash is a plain name test.
        const engine::SceneObject* at = &object;
        std::string rest = path;
        while (true) {
            const auto slash = rest.rfind('/');
            const std::string last = slash == std::string::npos ? rest : rest.substr(slash + 1);
            if (at == nullptr || at->Name() != last) {
                return false;
            }
            if (slash == std::string::npos) {
                return true;
            }
            rest.resize(slash);
            at = at->Parent();
        }
    }

    // Depth first, the object before its children, and the first match wins. A hidden object ends
    // the search of its whole branch, so equal names on hidden panels, such as their back buttons,
    // are passed over.
    static engine::SceneObject* ShownBelow(engine::SceneObject& object, const std::string& name) {
        if (!object.ActiveInHierarchy()) {
            return nullptr;
        }
        if (Matches(object, name)) {
            return &object;
        }
        for (const auto& child : object.Children()) {
            if (auto* found = ShownBelow(*child, name)) {
                return found;
            }
        }
        return nullptr;
    }

    // A finger's tap at the centre of the control as drawn, then time for any move it starts.
    void Tap(const std::string& name, int frames = 12) {
        auto* control = Shown(name);
        // Returns from Tap before the null control is used; the caller goes on, and its next check
        // of the panel usually tells the rest.
        ASSERT_NE(control, nullptr) << name << " is not shown";
        const engine::Rect rect = engine::EventSystem::ScreenRect(*control);
        const engine::Vector2 centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
        // Press and release are both queued before a frame runs, so the tap happens within one
        // frame. It carries a screen position and no object, so the control has to be drawn where
        // its rectangle says.
        engine.GetInput().PressPointer(centre);
        engine.GetInput().ReleasePointer(centre);
        Frames(frames);
    }
};

TEST_F(HomeSceneTest, TheFamilysChildLandsOnTheHomepageWithEveryPanelInTheNavigatorsOrder) {
    LandSignedIn();
    std::vector<std::string> names;
    for (const auto& panel : Navigator()._screens) {
        names.push_back(panel.lock()->Name());
    }
    EXPECT_EQ(names, std::vector<std::string>(HomeScene::PanelNames.begin(), HomeScene::PanelNames.end()));
    EXPECT_EQ(Panel(), "Homepage");
    EXPECT_EQ(ActivePanels(), std::vector<std::string>{"Homepage"});
    EXPECT_EQ(Navigator().ScreenName("Homepage"), "Home_Profile");
    EXPECT_EQ(Shown(HomeScene::PlayOfflineButtonName), nullptr) << "a child with a profile plays from it";
    EXPECT_NE(Shown(HomeScene::AddProfileName), nullptr);

    auto* account = engine.Find(TovixApp::BackendConnectionInitializer::ObjectName);
    ASSERT_NE(account, nullptr);
    EXPECT_NE(account->GetComponent<TovixApp::BackendConnectionInitializer>(), nullptr);
    auto* gestures = engine.Find(HomeScene::GestureName);
    ASSERT_NE(gestures, nullptr);
    EXPECT_NE(gestures->GetComponent<TovixApp::GestureRecognizer>(), nullptr);

    // The onboarding's way home is the same scene.
    engine.Scenes().Load(AppScenes::HomescreenSceneName);
    Frames(1);
    EXPECT_EQ(Panel(), "Homepage");
}

TEST_F(HomeSceneTest, ButtonsMoveBetweenThePanelsAndBackButtonsComeHome) {
    LandSignedIn();
    struct Case {
        std::string from; // reached through the navigator
        std::string button;
        std::string arrives;
        std::string back; // empty: the panel has no way back yet
    };
    // A row begins with GoTo, so it does not depend on where the row before ended. Rows that
    // arrive at the panel they started from are the closed buttons: the tap must change nothing.
    const std::vector<Case> cases{
        {"Homepage", HomeScene::AboutButtonName, "AboutPanel", HomeScene::CloseButtonName},
        {"Homepage", HomeScene::AddProfileName, "LocalProfileCreationInGameHome", HomeScene::BackButtonName},
        {"Homepage", HomeScene::SettingsButtonName, "ParentalDashboard", ""},
        {"GameSelection", HomeScene::MapButtonName, "MapMondePanel", ""},
        // A new child has nothing to buy with yet: the shop stays closed.
        {"GameSelection", HomeScene::ShopButtonName, "GameSelection", ""},
        // Nor is there a picture to see, or a mask to take one with.
        {"GameSelection", HomeScene::GalleryButtonName, "GameSelection", ""},
        {"GameSelection", HomeScene::BackButtonName, "Homepage", ""},
        {"Shop_new", "Close", "GameSelection", ""},
        {"MapMondePanel", HomeScene::BackButtonName, "GameSelection", ""},
        {"GalleryPanel", HomeScene::BackButtonName, "GameSelection", ""},
        {"PicturePanel", HomeScene::BackButtonName, "GameSelection", ""},
        {"PreviewPanel", HomeScene::BackButtonName, "GalleryPanel", ""},
        {"ParentalDashboard", HomeScene::BackButtonName, "Homepage", ""},
    };
    for (const Case& c : cases) {
        GoTo(c.from);
        ASSERT_EQ(Panel(), c.from);
        Tap(c.button);
        EXPECT_EQ(Panel(), c.arrives) << c.button;
        // The popup is the one arrival in the table that leaves the panel below it active.
        if (c.arrives == "AboutPanel") {
            EXPECT_EQ(ActivePanels(), (std::vector<std::string>{"Homepage", "AboutPanel"}))
                << "a popup over home";
        }
        if (!c.back.empty()) {
            // Starts from the panel just reached. Checking the active panels as well as the
            // current one catches a popup that stays open over home.
            Tap(c.back);
            EXPECT_EQ(Panel(), "Homepage") << c.back;
            EXPECT_EQ(ActivePanels(), std::vector<std::string>{"Homepage"}) << c.back;
        }
    }
}

TEST_F(HomeSceneTest, WithoutAProfileTheChildPlaysFromTheGameSelectionWithoutOne) {
    // No account is put on the phone and the start-up is skipped, so the menu opens with no
    // profile and the page named Homepage shows its "Home" variant.
    AddReceiver();
    Register();
    engine.Scenes().Load(AppScenes::MainMenuSceneName);
    Frames(2);
    EXPECT_EQ(Navigator().ScreenName("Homepage"), "Home");
    Tap(HomeScene::PlayOfflineButtonName);
    EXPECT_EQ(Panel(), "GameSelection_noProfile");
    EXPECT_NE(Shown(HomeScene::PlayButtonName), nullptr);
    EXPECT_EQ(Shown(HomeScene::MapButtonName), nullptr) << "the menus need a profile";
    Tap(HomeScene::BackButtonName);
    EXPECT_EQ(Panel(), "Homepage");
}

TEST_F(HomeSceneTest, TheHomePageRecordsTheCountsAndItsBadgesShowWhatIsNew) {
    LandSignedIn();
    Frames(25); // a badge counts a second after it shows, then grows in
    const auto* items = engine.Find(HomeScene::NewItemsBadgeName)->GetComponent<TovixApp::UINotification>();
    ASSERT_NE(items, nullptr);
    EXPECT_GT(items->ItemsTotal, 0) << "the shop's effects are new to a new child";
    // The path is needed because both badges have a child called icon; the plain name would find
    // whichever is shown first.
    ASSERT_NE(Shown("newItemsBadge/icon/Number"), nullptr);
    EXPECT_EQ(Shown("newItemsBadge/icon/Number")->GetComponent<engine::Text>()->text,
              std::to_string(items->ItemsTotal));
    EXPECT_EQ(Shown("newPicturesBadge/icon"), nullptr) << "no pictures yet";
    // Both setting keys contain the profile's id, so the recorded counts belong to this child and
    // not to the phone.
    const std::string id = TovixApp::UINotification::CurrentProfileID();
    EXPECT_TRUE(engine.Settings().HasKey("GALLERY_" + id));
    EXPECT_TRUE(engine.Settings().HasKey("PHOTOBOOTH_" + id + "_fx"));

    GoTo("GameSelection");
    Frames(25);
    EXPECT_EQ(Shown(HomeScene::ShopBadgeName), nullptr) << "the closed shop shows no badge";
}

TEST_F(HomeSceneTest, AParentAddsAChildFromTheHomePageAndTheCarouselShowsIt) {
    LandSignedIn();
    // Goes through Shown(), so it writes into the fields of the form on screen and needs that
    // panel to be open already. The input itself may sit below the named object.
    const auto fill = [this](const std::string& name, const std::string& age) {
        Shown(HomeScene::NameFieldName)->GetComponentInChildren<engine::InputField>()->SetText(name);
        Shown(HomeScene::AgeFieldName)->GetComponentInChildren<engine::InputField>()->SetText(age);
    };
    Tap(HomeScene::AddProfileName);
    ASSERT_EQ(Panel(), "LocalProfileCreationInGameHome");
    // The name of a child the family has already: the form stays.
    fill("Ada", "6");
    Tap("blue", 1);
    Tap(HomeScene::CreateProfileButtonName);
    EXPECT_EQ(Panel(), "LocalProfileCreationInGameHome");
    // Name and age are typed again but the colour is not tapped again: the choice made before the
    // refused attempt has to survive it.
    fill("Leo", "6");
    Tap(HomeScene::CreateProfileButtonName);
    EXPECT_EQ(Panel(), "Homepage");
    auto* carousel = engine.Find(HomeScene::CarouselName)->GetComponent<TovixApp::UIProfilCircle>();
    std::vector<std::string> items;
    for (const auto* item : carousel->Items()) {
        items.push_back(item->Name());
    }
    // The new child comes after the one already there, and the entry for adding a profile stays
    // last.
    EXPECT_EQ(items, (std::vector<std::string>{"Ada", "Leo", "AddProfile"}));
    const auto profiles = Backend().Store().Profiles(Backend().Store().Accounts().at(0).id);
    // Two and not three: the refused second "Ada" must not have reached the store. It also guards
    // the index 1 used below.
    ASSERT_EQ(profiles.size(), 2u);
    EXPECT_EQ(profiles[1].firstName, "Leo");
    EXPECT_EQ(profiles[1].age, 6);
}

TEST_F(HomeSceneTest, TheHomeBackgroundIsTheSeasonOfTheDay) {
    using namespace std::chrono;
    struct Case {
        year_month_day day;
        std::string background;
    };
    const std::vector<Case> cases{
        {2025y / June / 10, "Background_default"},
        {2025y / October / 31, "Background_halloween"},
        {2025y / December / 20, "Background_winter"},
        {2026y / January / 10, "Background_winter"}, // a window across the year end
        {2026y / January / 16, "Background_default"},
    };
    AddReceiver();
    Register();
    for (const Case& c : cases) {
        // Set before the load, so the scene built next finds that day. Nine in the morning is
        // given as local time, which keeps a time zone from moving the date.
        engine.GetWallClock().StartAt(engine::WallClock::LocalTime{local_days{c.day} + 9h});
        engine.Scenes().Load(AppScenes::MainMenuSceneName);
        Frames(2);
        auto* background = engine.Find(HomeScene::BackgroundName);
        ASSERT_NE(background, nullptr);
        const auto* shown = background->GetComponent<TovixApp::UIHomeBackgrounds>()->Shown();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->Name(), c.background)
            << static_cast<unsigned>(c.day.month()) << "/" << static_cast<unsigned>(c.day.day());
    }
}

#if !TOVIX_DESKTOP_NATIVE

TEST_F(HomeSceneTest, ThePlayButtonOfGameSelectionOpensTheGameScene) {
    LandSignedIn();
    GoTo("GameSelection");
    // Two frames are enough here, as the tap changes the scene and there is no panel move to wait
    // for.
    Tap(HomeScene::PlayButtonName, 2);
    EXPECT_EQ(engine.Scenes().Active().Name(), "GameScene");
    EXPECT_NE(engine.Find("TovixGame"), nullptr);
}

#endif

} // namespace
