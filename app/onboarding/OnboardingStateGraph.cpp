/*
 * Declares the onboarding's table: which screen follows which event, under which condition and
 * with which animation. The table is built once, in the constructor, but its guards are evaluated
 * when an event arrives, so one table serves builds inside and outside China. For example, a new
 * user in China goes from None through Welcome, AgeCheck, ProfileCreation and SMSAccountCreation
 * to Exit.
 */
#include "app/onboarding/OnboardingStateGraph.h"

#include <stdexcept>
#include <utility>

#include "core/navigation/NavigationGraphBuilder.h"

namespace TovixApp {

using TovixCore::AnimationOrder;
using TovixCore::ScreenAnimationType;
using TovixCore::ScreenPosition;
using TovixCore::ScreenTransitionAnimation;
using TovixCore::TransitionCondition;

OnboardingStateGraph::OnboardingStateGraph(std::shared_ptr<const OnboardingNavigationConditions> conditions)
    : cond(std::move(conditions)) {
    // Checked before CreateNavigation, whose guards use the conditions without testing for null.
    if (!cond) {
        throw std::invalid_argument("the onboarding table needs its conditions");
    }
    CreateNavigation();
    // The flow starts on None, whose rows answer InitializeEvent, and ends on Exit, which has no
    // rows leading out of it.
    SetDefaultScreen(OnboardingScreens::None);
    SetExitScreen(OnboardingScreens::Exit);
}

const std::shared_ptr<const ScreenTransitionAnimation>& OnboardingStateGraph::PlainCut() {
    // Made on the first call and shared by every row that uses it; being static, it keeps the
    // returned reference valid for later callers.
    static const auto animation = std::make_shared<const ScreenTransitionAnimation>(
        AnimationOrder::ExitingThenLanding, ScreenAnimationType::None, ScreenAnimationType::None,
        ScreenPosition::ExitingOnTop);
    return animation;
}

const std::shared_ptr<const ScreenTransitionAnimation>& OnboardingStateGraph::SlideOut() {
    // Differs from PlainCut only in the exiting screen, which plays Out; the landing screen still
    // has no animation of its own.
    static const auto animation = std::make_shared<const ScreenTransitionAnimation>(
        AnimationOrder::ExitingThenLanding, ScreenAnimationType::Out, ScreenAnimationType::None,
        ScreenPosition::ExitingOnTop);
    return animation;
}

void OnboardingStateGraph::CreateNavigation() {
    using Screen = OnboardingScreens;
    using Event = OnboardingEvents;
    // The guards hold the conditions, so they read the services when an event arrives.
    const auto c = cond;
    // Each guard copies the shared pointer `c` rather than capturing `this`, so it keeps the
    // conditions alive and does not depend on this object's address.
    const TransitionCondition hasRemoteAccount = [c] { return c->HasRemoteAccount(); };
    const TransitionCondition isChinaBuild = [c] { return c->IsChinaBuild(); };
    const TransitionCondition localProfileAlreadyExists = [c] { return c->LocalProfileAlreadyExists(); };
    // With Not(localProfileAlreadyExists), this guard and the next split GoToProfileCreation on
    // AgeCheck into three cases that do not overlap: no local profile, one outside China, and one
    // in China.
    const TransitionCondition localProfileOutsideChina = [c] {
        return c->LocalProfileAlreadyExists() && !c->IsChinaBuild();
    };
    const TransitionCondition localProfileInChina = [c] {
        return c->LocalProfileAlreadyExists() && c->IsChinaBuild();
    };

    TovixCore::NavigationGraphBuilder<Screen, Event> builder;
    // Where a screen has several rows for one event, their guards exclude each other, so the
    // outcome does not hang on row order; a new row should keep to that. On Welcome, GoToLogin
    // leads to SMSLogin when isChinaBuild holds and to Login when it does not. A GoTo without an
    // animation leaves that choice to the builder.
    builder.FromScreen(Screen::None)
        .When(Event::InitializeEvent, Not(hasRemoteAccount))
        .GoTo(Screen::Welcome, PlainCut())
        .When(Event::InitializeEvent, hasRemoteAccount)
        .GoTo(Screen::Exit)
        .Then()
        .FromScreen(Screen::Welcome)
        .When(Event::GoToLogin, Not(isChinaBuild))
        .GoTo(Screen::Login, SlideOut())
        .When(Event::GoToLogin, isChinaBuild)
        .GoTo(Screen::SMSLogin)
        .When(Event::GoToAgeCheck)
        .GoTo(Screen::AgeCheck)
        .Then()
        .FromScreen(Screen::AgeCheck)
        .When(Event::GoToProfileCreation, Not(localProfileAlreadyExists))
        .GoTo(Screen::ProfileCreation)
        .When(Event::GoToProfileCreation, localProfileOutsideChina)
        .GoTo(Screen::AccountCreation)
        .When(Event::GoToProfileCreation, localProfileInChina)
        .GoTo(Screen::SMSAccountCreation)
        .When(Event::GoToCalculationCheck)
        .GoTo(Screen::CalculationCheck)
        .Then()
        .FromScreen(Screen::CalculationCheck)
        .When(Event::GoToProfileCreation)
        .GoTo(Screen::ProfileCreation)
        .Then()
        .FromScreen(Screen::ProfileCreation)
        .When(Event::Next, Not(isChinaBuild))
        .GoTo(Screen::AccountCreation)
        .When(Event::Next, isChinaBuild)
        .GoTo(Screen::SMSAccountCreation)
        .Then()
        .FromScreen(Screen::AccountCreation)
        .When(Event::GoToLogin)
        .GoTo(Screen::Login, SlideOut())
        .When(Event::Next)
        .GoTo(Screen::BrushMountingAnimation)
        .Then()
        .FromScreen(Screen::BrushMountingAnimation)
        .When(Event::GoToMountingValidation)
        .GoTo(Screen::Exit)
        .Then()
        .FromScreen(Screen::BrushValidation)
        .When(Event::CompleteOnboarding)
        .GoTo(Screen::Exit)
        .When(Event::GoToBrushMountingAnimation)
        .GoTo(Screen::BrushMountingAnimation)
        .Then()
        .FromScreen(Screen::SMSAccountCreation)
        .When(Event::GoToLogin)
        .GoTo(Screen::SMSLogin)
        .When(Event::Next)
        .GoTo(Screen::Exit)
        .Then()
        .FromScreen(Screen::Login)
        .When(Event::GoBackToWelcome)
        .GoTo(Screen::Welcome)
        .When(Event::GoToCheckInbox)
        .GoTo(Screen::CheckInbox)
        .Then()
        .FromScreen(Screen::SMSLogin)
        .When(Event::GoBackToWelcome)
        .GoTo(Screen::Welcome)
        .When(Event::CompleteOnboarding)
        .GoTo(Screen::Exit)
        .Then()
        .FromScreen(Screen::CheckInbox)
        .When(Event::CompleteOnboarding)
        .GoTo(Screen::Exit)
        .Then();
    // The builder is local and its rows reach the table only through this call, so a row added
    // after it would be lost.
    ValidNavigation = builder.Build();
}

} // namespace TovixApp
