/*
 * Drives the scene's flow from the state machine's two signals: a screen request becomes a routine
 * that runs the presenter's transition, and an exit becomes a routine that loads the home scene.
 * Injection must come first, then Initialize, which connects both signals and raises the first
 * event. The handlers hold a bare pointer to this component, so OnDestroy drops both
 * subscriptions.
 */
#include "app/onboarding/OnboardingNavigationManager.h"

#include <stdexcept>
#include <utility>

#include "core/logging/MobileDebugView.h"
#include "core/scenes/SceneUtils.h"
#include "engine/Engine.h"
#include "engine/container/Container.h"
#include "engine/routine/SubRoutine.h"

namespace TovixApp {

void OnboardingNavigationManager::InjectBindings(
    std::shared_ptr<OnboardingStateMachine> stateMachine,
    std::shared_ptr<TovixCore::NavigationPresenter<OnboardingScreens>> navigationPresenter,
    std::string homescreenScene) {
    // Every argument is checked before the first member is assigned, so a throw leaves the manager
    // as it was.
    if (!stateMachine || !navigationPresenter) {
        throw std::invalid_argument("the onboarding manager needs the state machine and the presenter");
    }
    if (homescreenScene.empty()) {
        throw std::invalid_argument("the onboarding manager needs the home scene's name");
    }
    stateMachine_ = std::move(stateMachine);
    presenter_ = std::move(navigationPresenter);
    homescreenScene_ = std::move(homescreenScene);
}

void OnboardingNavigationManager::Inject(const engine::Container& container) {
    InjectBindings(container.Resolve<OnboardingStateMachine>(),
                   container.Resolve<TovixCore::NavigationPresenter<OnboardingScreens>>(),
                   *container.Resolve<std::string>(HomescreenSceneId));
}

void OnboardingNavigationManager::Initialize() {
    if (initialized_) {
        return;
    }
    if (!stateMachine_) {
        throw std::logic_error("the onboarding manager was not injected");
    }
    // Set before InitializeEvent goes out, so a call made from inside a handler returns at the
    // check above instead of connecting twice.
    initialized_ = true;
    screenRequested_ = stateMachine_->OnScreenRequested().Connect(
        [this](const TovixCore::ScreenTransitionPtr<OnboardingScreens>& transition) {
            // Keyed by the landing screen, so a later change to the same screen replaces the
            // animation AnimationTo reports.
            animations_[transition->LandingScreen] = transition->TransitionAnimation;
            StartRoutine(LaunchTransition(transition));
        });
    exit_ = stateMachine_->OnExit().Connect([this] { ExitToScene(); });
    // Must follow both connections: this event leads to Welcome or, with a remote account,
    // straight to Exit, so either signal may be the first one raised.
    stateMachine_->HandleEvent(OnboardingEvents::InitializeEvent);
}

engine::Routine
OnboardingNavigationManager::LaunchTransition(TovixCore::ScreenTransitionPtr<OnboardingScreens> transition) {
    engine::Routine change = presenter_->LaunchTransition(std::move(transition));
    // Resumes the presenter's routine by hand and passes each of its waits on as this routine's
    // own. A change that is done after the first Resume waits for nothing.
    for (change.Resume(); !change.Done(); change.Resume()) {
        co_await engine::WaitOf(change);
    }
}

std::shared_ptr<const TovixCore::ScreenTransitionAnimation>
OnboardingNavigationManager::AnimationTo(OnboardingScreens screen) const {
    const auto found = animations_.find(screen);
    return found == animations_.end() ? nullptr : found->second;
}

void OnboardingNavigationManager::ExitToScene() {
    if (exited_) {
        Havlora::MobileDebugView::LogInfo("Onboarding exit asked again: already leaving for " +
                                          homescreenScene_);
        return;
    }
    // Set when leaving is decided, not when the load ends, so HasExited is already true while this
    // scene is still there.
    exited_ = true;
    StartRoutine(LoadHomeScene());
}

engine::Routine OnboardingNavigationManager::LoadHomeScene() {
    // Out of the handler that asked, and after the load that made this scene, which the
    // launcher would otherwise drop this one for.
    do {
        // Waits one frame even when no load is running; without a SceneUtils instance the loop
        // ends after that frame.
        co_await engine::NextFrame();
    } while (TovixCore::SceneUtils::Instance() != nullptr && TovixCore::SceneUtils::Instance()->IsLoading());
    if (TovixCore::SceneUtils::Instance() != nullptr) {
        TovixCore::SceneUtils::LaunchScene(homescreenScene_);
    } else {
        GetEngine().Scenes().LoadAsync(homescreenScene_);
    }
}

void OnboardingNavigationManager::OnDestroy() {
    screenRequested_.Reset();
    exit_.Reset();
}

} // namespace TovixApp
