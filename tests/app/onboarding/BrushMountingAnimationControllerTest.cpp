#include "app/onboarding/BrushMountingAnimationController.h"

#include <gtest/gtest.h>

#include <vector>

#include "BrushMountingFlow.h"
#include "engine/Engine.h"
#include "engine/container/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace {

using TovixApp::OnboardingAnalyticsEvent;
using TovixApp::OnboardingScreens;

TEST(BrushMountingAnimationControllerTest, NextSendsItsCodeAndLeadsToTheMountingCheck) {
    engine::Engine engine;
    auto machine = brush_mounting_test::MakeFlow();
    engine::Container container;
    container.Bind(machine);
    auto& root = engine.CreateObject("NavigationRoot");
    root.AddComponent<engine::RectTransform>(engine::Vector2{1080, 1920});
    engine::SceneObject* screen =
        container.InstantiatePrefab(TovixApp::BrushMountingAnimationController::Template(), root);
    ASSERT_NE(screen, nullptr);
    auto* controller = screen->GetComponent<TovixApp::BrushMountingAnimationController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->Screen(), OnboardingScreens::BrushMountingAnimation);
    std::vector<OnboardingAnalyticsEvent> codes;
    auto sent =
        controller->EventOccured().Connect([&](OnboardingAnalyticsEvent code) { codes.push_back(code); });
    engine.Tick(0.02f);

    ASSERT_NE(screen->FindChild("NextButton"), nullptr);
    EXPECT_TRUE(screen->FindChild("NextButton")->GetComponent<engine::Button>()->Click());
    EXPECT_EQ(codes, std::vector<OnboardingAnalyticsEvent>{
                         OnboardingAnalyticsEvent::ScreenEngagement_GoToBrushMountingCheck});
    EXPECT_EQ(static_cast<int>(codes.front()), 111);
    EXPECT_EQ(machine->CurrentScreen(), OnboardingScreens::BrushValidation);
}

} // namespace
