#pragma once

#include <memory>
#include <string>

#include "app/onboarding/OnboardingEvents.h"
#include "core/analytics/AnalyticsScreensLogger.h"
#include "engine/Forward.h"
#include "engine/container/Container.h"
#include "engine/container/IInjectable.h"
#include "engine/scene/Component.h"

namespace TovixCore {
class IChinaToggle;
}

namespace TovixApp {

class AnalyticsOnboardingScreensMap;
class ErrorTranslationMap;
class OnboardingAnalyticsEventMap;
class OnboardingNavigationManager;
class OnboardingPresenter;
class OnboardingScreensPrefabs;

// The onboarding scene's composition. It keeps the scene's container, made over the project's
// services, for as long as the scene lives: screens are made through it.
class OnboardingNavigationInstaller : public engine::Component, public engine::IInjectable {
public:
    using ScreensLogger = TovixCore::AnalyticsScreensLogger<OnboardingScreens, OnboardingEvents>;

    // Set when the scene is built.
    std::shared_ptr<OnboardingScreensPrefabs> ScreenToPrefabMap;
    engine::ComponentHandle<OnboardingPresenter> Presenter;
    engine::ComponentHandle<OnboardingNavigationManager> NavigationManager;
    engine::ObjectHandle ScreenRoot;
    std::string HomescreenScene;
    std::shared_ptr<ErrorTranslationMap> ErrorsTranslationsMap;
    std::shared_ptr<ErrorTranslationMap> ChinaErrorsTranslationsMap;
    std::shared_ptr<TovixApp::AnalyticsOnboardingScreensMap> AnalyticsOnboardingScreensMap;
    // The codes the screens' analytics senders send.
    std::shared_ptr<OnboardingAnalyticsEventMap> AnalyticsOnboardingEventMap;

    void InjectBindings(std::shared_ptr<TovixCore::IChinaToggle> chinaToggle);
    void Inject(const engine::Container& container) override;

    // The scene's bindings, into `container`. Every field must be set.
    void InstallBindings(engine::Container& container);

    // The scene's start: the scene container over `projectServices`, its bindings, the presenter
    // and the manager injected, then the screens logger initialised before the manager, which
    // raises the flow's first event.
    void InstallScene(const engine::Container& projectServices);

    // The scene's container; empty before InstallScene.
    const engine::Container& SceneContainer() const { return container_; }

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<TovixCore::IChinaToggle> chinaToggle_;
    std::shared_ptr<ScreensLogger> screensLogger_;
    engine::Container container_;
};

} // namespace TovixApp
