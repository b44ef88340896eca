/*
 * Shows the brush mounting instructions at the end of the real event path and checks that a tap on
 * Next records one analytics call and leaves the onboarding. The tap goes through the input and
 * event system, so the button's place on the screen counts too.
 */
#include "app/onboarding/BrushMountingAnimationController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/onboarding/OnboardingFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace {

using onboarding_test::ScreenFixture;
using TovixApp::OnboardingEvents;
using TovixApp::OnboardingScreens;

// Reached as the app's table leads there: welcome, age check, profile, account, then Next.
struct BrushMountingAnimationTest : ScreenFixture {
    // Initialised after the base fixture is built, because Show() needs it. The events must follow
    // the table's order to arrive at this screen.
    engine::SceneObject& screenObject =
        Show(TovixApp::BrushMountingAnimationController::Template(),
             {OnboardingEvents::InitializeEvent, OnboardingEvents::GoToAgeCheck,
              OnboardingEvents::GoToProfileCreation, OnboardingEvents::Next, OnboardingEvents::Next});
};

TEST_F(BrushMountingAnimationTest, ATapOnNextSendsItsCodeAndMovesTheFlowOn) {
    ASSERT_EQ(machine->CurrentScreen(), OnboardingScreens::BrushMountingAnimation);
    EXPECT_EQ(Find(screenObject, "NextButton").FindChild("Text")->GetComponent<engine::Text>()->text, "Next");
    int exits = 0;
    auto exit = machine->OnExit().Connect([&] { ++exits; });

    const engine::Rect next = engine::EventSystem::ScreenRect(Find(screenObject, "NextButton"));
    // Aims at the button's centre; press and release are both handled in the single Tick that
    // follows.
    engine.GetInput().PressPointer({next.x + next.width / 2, next.y + next.height / 2});
    engine.GetInput().ReleasePointer({next.x + next.width / 2, next.y + next.height / 2});
    engine.Tick(kStep);

    EXPECT_EQ(analytics->calls, std::vector<std::string>{"ScreenEngagement|GoToBrushMountingCheck"});
    // The app's table leaves the onboarding from here.
    EXPECT_EQ(exits, 1);
}

} // namespace
