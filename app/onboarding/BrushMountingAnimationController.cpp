/*
 * Wires one button to the move to the mounting check and builds the screen around it. Template
 * lays out the parts under a new screen root, adds the controller and gives it the Next button as
 * a weak handle. Awake connects the press to GoToBrushMountingValidation, which raises the
 * analytics event and then sends the onboarding event.
 */
#include "app/onboarding/BrushMountingAnimationController.h"

#include "app/onboarding/OnboardingScreenAnalytics.h"
#include "app/onboarding/ScreenKit.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace TovixApp {

void BrushMountingAnimationController::Awake() {
    // The handle is read once, here, so a NextButton assigned after Awake would stay unconnected.
    // An empty handle is skipped without an error.
    if (const auto button = NextButton.lock()) {
        nextClick_ = button->onClick.Connect([this] { GoToBrushMountingValidation(); });
    }
}

void BrushMountingAnimationController::GoToBrushMountingValidation() {
    eventOccured_.Raise(OnboardingAnalyticsEvent::ScreenEngagement_GoToBrushMountingCheck);
    HandleEvent(OnboardingEvents::GoToMountingValidation);
}

engine::Prefab BrushMountingAnimationController::Template() {
    // The builder captures nothing, so it depends only on the parent it is given.
    return [](engine::SceneObject& parent) -> engine::SceneObject& {
        using Area = ScreenKit::Area;
        auto& screen = ScreenKit::ScreenRoot(parent, "BrushMountingAnimationScreen");
        auto& background = ScreenKit::Image(screen, "Background", ScreenKit::Paper, {});
        ScreenKit::Stretch(background.Object());
        ScreenKit::Label(screen, "TitleText", "OnBoarding_BrushMountingAnimation_Title",
                         Area{90, 200, 900, 160}, ScreenKit::TitleSize);
        ScreenKit::Image(screen, "MountingAnimation", ScreenKit::FieldColor, Area{190, 420, 700, 700});
        ScreenKit::Label(screen, "InstructionsText", "OnBoarding_BrushMountingAnimation_Instructions",
                         Area{90, 1180, 900, 200});
        auto& next = ScreenKit::Button(screen, "NextButton", "OnBoarding_BrushMountingAnimation_Next",
                                       Area{140, 1560, 800, 150});

        auto& controller = screen.AddComponent<BrushMountingAnimationController>();
        controller.NextButton = next.WeakFromThis<engine::Button>();
        screen.AddComponent<OnboardingScreenAnalytics>();
        return screen;
    };
}

} // namespace TovixApp
