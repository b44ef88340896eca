#pragma once

#include <map>
#include <memory>
#include <string>

#include "app/onboarding/OnboardingEvents.h"
#include "core/navigation/NavigationPresenter.h"
#include "engine/container/IInjectable.h"
#include "engine/core/Subscription.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace TovixApp {

// Starts the onboarding and leaves it: hands each screen the state machine asks for to the
// presenter, and loads the home scene when the flow exits.
class OnboardingNavigationManager : public engine::Component, public engine::IInjectable {
public:
    // The id the home scene's name is bound under.
    static constexpr const char* HomescreenSceneId = "HomescreenScene";
    // Initialised after the scene's services without an order, so they already listen.
    static constexpr int InitializationOrder = 5;

    // An empty scene name is misuse, like missing services.
    void
    InjectBindings(std::shared_ptr<OnboardingStateMachine> stateMachine,
                   std::shared_ptr<TovixCore::NavigationPresenter<OnboardingScreens>> navigationPresenter,
                   std::string homescreenScene);
    void Inject(const engine::Container& container) override;

    // Once: follows the state machine's screen requests and exit, then raises InitializeEvent.
    // Later calls do nothing.
    void Initialize();
    // The presenter's change of screen, run on this component.
    engine::Routine LaunchTransition(TovixCore::ScreenTransitionPtr<OnboardingScreens> transition);
    // Leaves for the home scene, once: the scene is replaced between frames, never inside the
    // handler that asked, so the screen that raised the exit is not destroyed under its feet.
    void ExitToScene();
    bool HasExited() const { return exited_; }

    const std::string& HomescreenScene() const { return homescreenScene_; }
    // The animation of the last change asked for to that screen; none before one was.
    std::shared_ptr<const TovixCore::ScreenTransitionAnimation> AnimationTo(OnboardingScreens screen) const;

protected:
    void OnDestroy() override;

private:
    engine::Routine LoadHomeScene();

    std::shared_ptr<OnboardingStateMachine> stateMachine_;
    std::shared_ptr<TovixCore::NavigationPresenter<OnboardingScreens>> presenter_;
    std::string homescreenScene_;
    engine::Subscription screenRequested_;
    engine::Subscription exit_;
    std::map<OnboardingScreens, std::shared_ptr<const TovixCore::ScreenTransitionAnimation>> animations_;
    bool initialized_ = false;
    bool exited_ = false;
};

} // namespace TovixApp
