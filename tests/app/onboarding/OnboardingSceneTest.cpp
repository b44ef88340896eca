/*
 * Loads the onboarding as a whole scene over the project composition and checks where the user
 * ends up: on the welcome screen, or in the home scene when a profile exists. Tests prepare the
 * profile first, load the scene, step frames, and then look at object names, the active scene,
 * animator states and the screen hits of the analytics client. The home scene is a substitute that
 * counts its loads, which lets a test tell one exit from two. Scene changes happen between frames,
 * so several checks are made both before and after stepping.
 */
#include "app/onboarding/OnboardingScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/composition/ProjectContextFixture.h"
#include "app/onboarding/ErrorTranslationMap.h"
#include "app/onboarding/OnboardingEvents.h"
#include "app/onboarding/OnboardingNavigationInstaller.h"
#include "app/onboarding/OnboardingNavigationManager.h"
#include "core/composition/IChinaToggle.h"
#include "core/scenes/SceneUtils.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "platform/analytics/WebAnalyticsClient.h"
#include "support/ConsoleLog.h"

namespace {

using TovixApp::OnboardingScene;
using TovixApp::OnboardingScreens;

// Bound over the project's own toggle in the last test to load the scene as the other build.
struct ChinaBuild : TovixCore::IChinaToggle {
    bool IsChinaBuild() const override { return true; }
};

// The onboarding and a stand-in home scene in the build, over the project composition.
class OnboardingSceneTest : public composition_test::ProjectContextFixture {
protected:
    // Both scenes are registered before a test loads anything, since the onboarding may ask for
    // the home scene by name soon after it starts.
    OnboardingSceneTest() {
        OnboardingScene::Register(engine.Scenes());
        engine.Scenes().Register(OnboardingScene::HomescreenScene, [this](engine::Scene& scene) {
            ++homeLoads;
            scene.CreateObject("Home");
        });
    }

    // Ten frames let the load finish and the first screen settle, so a test that cares about the
    // moments in between calls Load() itself.
    void Open() {
        engine.Scenes().Load(OnboardingScene::SceneName);
        Frames(10);
    }
    std::vector<std::string> ScreenHits() const {
        std::vector<std::string> names;
        for (const auto& hit : engine.Services().Resolve<platform::WebAnalyticsClient>()->ScreenHits()) {
            names.push_back(hit.screenName);
        }
        return names;
    }
    std::string Active() { return engine.Scenes().Active().Name(); }
    // For a screen that is present and has an animator; neither is checked here.
    std::string AnimatorState(const char* screen) const {
        return engine.Find(screen)->GetComponent<engine::Animator>()->CurrentStateInfo().name;
    }
    TovixApp::OnboardingNavigationManager& Manager() const {
        return *engine.Find("OnboardingNavigationManager")
                    ->GetComponent<TovixApp::OnboardingNavigationManager>();
    }
    // Looked up again on each call, because loading the scene again makes a new installer with its
    // own container.
    const engine::Container& SceneContainer() const {
        return engine.Find("OnboardingNavigationInstaller")
            ->GetComponent<TovixApp::OnboardingNavigationInstaller>()
            ->SceneContainer();
    }

    test_support::ConsoleLog log{engine};
    int homeLoads = 0;
};

TEST_F(OnboardingSceneTest, WithoutAProfileTheWelcomeScreenAppearsByAPlainCut) {
    Open();
    engine::SceneObject* welcome = engine.Find("WelcomeScreen");
    ASSERT_NE(welcome, nullptr);
    EXPECT_EQ(welcome->Parent()->Name(), OnboardingScene::ScreenRootName);
    // "Shown" rather than "ScreenSlideIn" is what proves the plain cut: the first screen has
    // nothing to slide over.
    EXPECT_EQ(AnimatorState("WelcomeScreen"), "Shown");
    EXPECT_EQ(ScreenHits(), std::vector<std::string>{"onboarding_welcome"});
    EXPECT_EQ(homeLoads, 0);

    // The next screen slides in over it, and the welcome screen goes.
    EXPECT_TRUE(engine.Find("getStartedButton")->GetComponent<engine::Button>()->Click());
    // Steps one frame at a time and stops as soon as the screen exists, at most ten frames on. A
    // fixed longer wait could run past the slide that is checked next.
    for (int frame = 0; frame < 10 && engine.Find("AgeCheckScreen") == nullptr; ++frame) {
        engine.Tick(0.02f);
    }
    ASSERT_NE(engine.Find("AgeCheckScreen"), nullptr);
    // One more tick for the new screen's animator to enter its first state.
    engine.Tick(0.02f);
    EXPECT_EQ(AnimatorState("AgeCheckScreen"), "ScreenSlideIn");
    Frames(10);
    EXPECT_EQ(engine.Find("WelcomeScreen"), nullptr);
    EXPECT_EQ(ScreenHits(), (std::vector<std::string>{"onboarding_welcome", "onboarding_age_check"}));
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(OnboardingSceneTest, WithARemoteProfileTheHomeSceneComesAndNoScreenIsMade) {
    // The profile must be there before the load, since the start of the scene decides between
    // screen and home.
    SignIn();
    engine.Scenes().Load(OnboardingScene::SceneName);
    // Never inside the scene's own start.
    EXPECT_EQ(homeLoads, 0);
    EXPECT_EQ(engine.Find("WelcomeScreen"), nullptr);
    Frames(3);
    EXPECT_EQ(homeLoads, 1);
    EXPECT_EQ(Active(), OnboardingScene::HomescreenScene);
    // Checked again after the change, so a welcome screen that appeared late would also be
    // noticed.
    EXPECT_EQ(engine.Find("WelcomeScreen"), nullptr);
    EXPECT_TRUE(ScreenHits().empty());
}

TEST_F(OnboardingSceneTest, TheExitLoadsTheHomeSceneOnceBetweenFrames) {
    Open();
    auto& manager = Manager();
    // The second call stands for a repeated tap within the same frame. The exit is marked at once,
    // but the load waits, and homeLoads ends at 1 rather than 2.
    manager.ExitToScene();
    manager.ExitToScene();
    // The caller's screen lives on until the frame ends.
    EXPECT_NE(engine.Find("WelcomeScreen"), nullptr);
    EXPECT_TRUE(manager.HasExited());
    Frames(5);
    EXPECT_EQ(homeLoads, 1);
    EXPECT_EQ(Active(), OnboardingScene::HomescreenScene);
}

TEST_F(OnboardingSceneTest, ALaunchedOnboardingStillLeavesWhenItsOwnLoadIsRunning) {
    auto& launcher = engine.CreateObject("Launcher");
    // Without this the launcher would be destroyed with the old scene while its load was still in
    // progress.
    engine.Scenes().KeepAcrossLoads(launcher);
    launcher.AddComponent<TovixCore::SceneUtils>();
    SignIn();
    // The onboarding asks for the home scene while the launch that brought it up may still be
    // running; that request must not be lost.
    TovixCore::SceneUtils::LaunchScene(OnboardingScene::SceneName);
    Frames(6);
    EXPECT_EQ(homeLoads, 1);
    EXPECT_EQ(Active(), OnboardingScene::HomescreenScene);
}

TEST_F(OnboardingSceneTest, TheSceneBindsTheErrorMapOfItsBuild) {
    Open();
    const auto plain = SceneContainer().Resolve<TovixApp::ErrorTranslationMap>();
    // The entry count is pinned along with two keys, so an entry added to the map has to be
    // reflected here.
    EXPECT_EQ(plain->Count(), 8);
    EXPECT_EQ((*plain)[Havlora::ConnectionErrorID::SMSAccountAlreadyExists].ContentKey,
              "onboarding_error_phone_exists_content");
    EXPECT_EQ((*plain)[Havlora::ConnectionErrorID::NoAccountRegistered].ContentKey,
              "onboarding_error_no_account_content");

    // The toggle is read when the scene is composed, so the scene is opened again after the
    // change. The same error code then gives the text about a phone account.
    engine.Services().Bind<TovixCore::IChinaToggle>(std::make_shared<ChinaBuild>());
    Open();
    const auto china = SceneContainer().Resolve<TovixApp::ErrorTranslationMap>();
    EXPECT_EQ((*china)[Havlora::ConnectionErrorID::NoAccountRegistered].ContentKey,
              "onboarding_error_no_phone_account_content");
}

} // namespace
