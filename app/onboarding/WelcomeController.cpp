/*
 * Runs the first onboarding screen, with one way on to the age check and one to the login. Awake
 * looks up the link component and connects both buttons. A press on the first button goes straight
 * to GetStarted; a press on the login button goes through the link's check and reaches Login only
 * if that check runs its callback. Both ways out raise an analytics event and then pass an
 * onboarding event to HandleEvent. The button handles must be set before Awake, the one place
 * where they are connected.
 */
#include "app/onboarding/WelcomeController.h"

#include "app/onboarding/LaunchActionByClickedColor.h"
#include "app/onboarding/OnboardingScreenAnalytics.h"
#include "app/onboarding/ScreenKit.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace TovixApp {

void WelcomeController::Awake() {
    // The screen's own object is tried first, then those below it. Template does not set
    // clickTextByColor, and Link puts the component on the "LoginText" child, so the second search
    // is the one that finds it there. If neither does, the handle is left as it was.
    auto* link = Object().GetComponent<LaunchActionByClickedColor>();
    if (link == nullptr) {
        link = Object().GetComponentInChildren<LaunchActionByClickedColor>(true);
    }
    if (link != nullptr) {
        clickTextByColor = link->WeakFromThis<LaunchActionByClickedColor>();
    }
    if (auto button = getStartedButton.lock()) {
        getStartedClick_ = button->onClick.Connect([this] { GetStarted(); });
    }
    if (auto button = loginButton.lock()) {
        loginClick_ = button->onClick.Connect([this] { clickLoginHandler(); });
    }
}

void WelcomeController::GetStarted() {
    // Raised before HandleEvent, so the analytics event is out before the navigation begins.
    eventOccured_.Raise(OnboardingAnalyticsEvent::ScreenEngagement_GoToAgeCheck);
    HandleEvent(OnboardingEvents::GoToAgeCheck);
}

void WelcomeController::clickLoginHandler() {
    if (auto link = clickTextByColor.lock()) {
        // The check ends after this frame; the screen may be gone by then.
        link->ClickAction([weak = WeakFromThis<WelcomeController>()] {
            // Both tests are needed: the lock fails once the component is freed, and IsDestroyed
            // catches one that is destroyed but still held somewhere.
            if (auto self = weak.lock(); self && !self->IsDestroyed()) {
                self->Login();
            }
        });
    }
}

void WelcomeController::Login() {
    eventOccured_.Raise(OnboardingAnalyticsEvent::ScreenEngagement_GoToLoginFromHome);
    HandleEvent(OnboardingEvents::GoToLogin);
}

engine::Prefab WelcomeController::Template() {
    return [](engine::SceneObject& parent) -> engine::SceneObject& {
        using Area = ScreenKit::Area;
        auto& screen = ScreenKit::ScreenRoot(parent, "WelcomeScreen");
        auto& background = ScreenKit::Image(screen, "Background", ScreenKit::Paper, {});
        ScreenKit::Stretch(background.Object());
        ScreenKit::Label(screen, "Title", "onboarding_welcome_title", Area{90, 300, 900, 200},
                         ScreenKit::TitleSize, engine::TextAnchor::UpperCenter);
        ScreenKit::Label(screen, "Subtitle", "onboarding_welcome_subtitle", Area{90, 540, 900, 300},
                         ScreenKit::BodySize, engine::TextAnchor::UpperCenter);
        auto& getStarted = ScreenKit::Button(screen, "getStartedButton", "onboarding_welcome_get_started",
                                             Area{140, 1380, 800, 150});

        // The login link: the colour under the tap decides.
        const auto [link, login] =
            ScreenKit::Link(screen, "LoginText", "onboarding_welcome_login_link", "loginButton",
                            ScreenKit::Area{140, 1600, 800, 120}, engine::TextAnchor::MiddleCenter);

        auto& controller = screen.AddComponent<WelcomeController>();
        controller.getStartedButton = getStarted.WeakFromThis<engine::Button>();
        controller.loginButton = login.WeakFromThis<engine::Button>();
        screen.AddComponent<OnboardingScreenAnalytics>();
        return screen;
    };
}

} // namespace TovixApp
