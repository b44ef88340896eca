/*
 * Assembles the onboarding scene: it fills a container with the navigation, analytics and profile
 * services, then starts the parts that use them. InstallScene runs the sequence: it takes over the
 * project's services, injects the China switch, adds the bindings and the mounting check, injects
 * the presenter and manager, and initialises the logger and manager. InstallBindings relies on the
 * switch being injected first. The logger is shared between the container and this component,
 * which disposes it in OnDestroy.
 */
#include "app/onboarding/OnboardingNavigationInstaller.h"

#include <stdexcept>
#include <utility>

#include "app/onboarding/BrushMountingValidatorInstaller.h"
#include "app/onboarding/CalculationCheckController.h"
#include "app/onboarding/ErrorTranslationMap.h"
#include "app/onboarding/OnboardingControllerState.h"
#include "app/onboarding/OnboardingNavigationConditions.h"
#include "app/onboarding/OnboardingNavigationManager.h"
#include "app/onboarding/OnboardingPresenter.h"
#include "app/onboarding/OnboardingScreensPrefabs.h"
#include "app/onboarding/OnboardingStateGraph.h"
#include "bridge/backend/IBackendService.h"
#include "bridge/backend/IConnectionStatus.h"
#include "core/analytics/IAnalyticsService.h"
#include "core/analytics/OnboardingAnalyticsMaps.h"
#include "core/composition/IChinaToggle.h"
#include "core/navigation/NavigationPrefabFactory.h"
#include "engine/Engine.h"
#include "game/progress/GameProgressConverter.h"
#include "game/stores/IGameProgressStore.h"
#include "game/stores/LocalBrushingTransfer.h"
#include "game/stores/LocalGameProgressStore.h"
#include "game/stores/LocalProfileSaveUtils.h"
#include "game/stores/LocalProgressRetriever.h"
#include "game/stores/ProfilePersistentDataManager.h"
#include "game/stores/ProgressDataMigration.h"

namespace TovixApp {

using engine::Container;
using Graph = TovixCore::INavigationStateGraph<OnboardingScreens, OnboardingEvents>;
using PrefabFactory = TovixCore::NavigationPresenter<OnboardingScreens>::PrefabFactory;

// InstallBindings reads this switch to choose the error texts, so it must be set before that call.
void OnboardingNavigationInstaller::InjectBindings(std::shared_ptr<TovixCore::IChinaToggle> chinaToggle) {
    if (!chinaToggle) {
        throw std::invalid_argument("the onboarding installer needs the China switch");
    }
    chinaToggle_ = std::move(chinaToggle);
}

// The container supplies the switch as the argument of InjectBindings.
void OnboardingNavigationInstaller::Inject(const Container& container) {
    container.Invoke(*this, &OnboardingNavigationInstaller::InjectBindings);
}

void OnboardingNavigationInstaller::InstallBindings(Container& container) {
    auto presenter = Presenter.lock();
    auto manager = NavigationManager.lock();
    // Everything is checked before the first binding, so a missing part throws while the container
    // is still untouched. Both error maps are required although only one gets bound.
    if (!chinaToggle_ || !ScreenToPrefabMap || !presenter || !manager || ScreenRoot.expired() ||
        HomescreenScene.empty() || !ErrorsTranslationsMap || !ChinaErrorsTranslationsMap ||
        !AnalyticsOnboardingScreensMap || !AnalyticsOnboardingEventMap) {
        throw std::logic_error("the onboarding installer is missing one of its parts");
    }

    // Start of a chain: the graph resolves these conditions, and the state machine resolves the
    // graph.
    container.BindSingle<OnboardingNavigationConditions>([](const Container& c) {
        return std::make_shared<OnboardingNavigationConditions>(c.Resolve<Havlora::IConnectionStatus>(),
                                                                c.Resolve<TovixCore::IChinaToggle>(),
                                                                c.Resolve<Havlora::LocalProfileSaveUtils>());
    });
    container.BindSingle<Graph>([](const Container& c) {
        return std::make_shared<OnboardingStateGraph>(c.Resolve<OnboardingNavigationConditions>());
    });
    container.BindSingle<OnboardingStateMachine>(
        [](const Container& c) { return std::make_shared<OnboardingStateMachine>(c.Resolve<Graph>()); });
    // Code that knows only the interface gets the same machine that the logger below resolves by
    // its concrete type.
    container.BindAlias<TovixCore::INavigationStateMachine<OnboardingEvents>, OnboardingStateMachine>();
    // The same map is bound twice, under its own type and under the interface, so either can be
    // resolved.
    container.Bind(ScreenToPrefabMap);
    container.Bind<TovixCore::IScreenToPrefabMap<OnboardingScreens>>(ScreenToPrefabMap);
    container.Bind<TovixCore::NavigationPresenter<OnboardingScreens>>(presenter);
    container.Bind(manager);
    container.BindObject(TovixCore::NavigationPrefabFactory::ScreenRootId, ScreenRoot);
    container.Bind<PrefabFactory>(
        std::make_shared<TovixCore::NavigationPrefabFactory>(container, ScreenRoot));
    container.BindSingle<OnboardingControllerState>(
        [](const Container&) { return std::make_shared<OnboardingControllerState>(); });
    // A new gate for each screen, drawing with the engine's generator, which outlives the scene.
    engine::Random& random = GetEngine().Rng();
    // Only a reference to the generator is captured. MultiplicationChecker draws with both bounds
    // included, so operands from 2 to 9 give products from 4 to 81.
    container.BindTransient<CalculationCheckController>([&random](const Container& c) {
        return std::make_shared<CalculationCheckController>(
            c.Resolve<TovixCore::INavigationStateMachine<OnboardingEvents>>(), TovixCore::IntRange(2, 9),
            &random);
    });
    container.Bind(AnalyticsOnboardingScreensMap);
    container.Bind(AnalyticsOnboardingEventMap);
    // Built at once rather than through a factory, so the state machine must be bound above and
    // the analytics service must already come from the project's services.
    screensLogger_ = std::make_shared<ScreensLogger>(
        container.Resolve<OnboardingStateMachine>(),
        container.Resolve<Havlora::Analytics::IAnalyticsService>(), AnalyticsOnboardingScreensMap);
    container.Bind(screensLogger_);
    // Chosen once, at installation; a later change of the switch would not swap the map.
    container.Bind(chinaToggle_->IsChinaBuild() ? ChinaErrorsTranslationsMap : ErrorsTranslationsMap);
    // Default-constructed first, then given its services through InjectBindings; the migration and
    // the brushing transfer below follow the same pattern.
    container.BindSingle<Havlora::LocalProgressRetriever>([](const Container& c) {
        auto retriever = std::make_shared<Havlora::LocalProgressRetriever>();
        c.Invoke(*retriever, &Havlora::LocalProgressRetriever::InjectBindings);
        return retriever;
    });
    container.BindSingle<Havlora::ProgressDataMigration>([](const Container& c) {
        auto migration = std::make_shared<Havlora::ProgressDataMigration>();
        c.Invoke(*migration, &Havlora::ProgressDataMigration::InjectBindings);
        return migration;
    });
    // The id sets this string apart from any other string in the container.
    container.Bind(std::make_shared<std::string>(HomescreenScene),
                   OnboardingNavigationManager::HomescreenSceneId);
    container.BindSingle<Havlora::LocalBrushingTransfer>([](const Container& c) {
        auto transfer = std::make_shared<Havlora::LocalBrushingTransfer>();
        c.Invoke(*transfer, &Havlora::LocalBrushingTransfer::InjectBindings);
        return transfer;
    });
}

void OnboardingNavigationInstaller::InstallScene(const Container& projectServices) {
    // The logger doubles as the mark of a finished installation. OnDestroy does not clear it, so
    // installing again afterwards throws too.
    if (screensLogger_) {
        throw std::logic_error("the onboarding scene is installed once");
    }
    // Starting from the project's container lets the steps below resolve services that are not
    // bound here.
    container_ = projectServices;
    Inject(container_);
    InstallBindings(container_);
    // The mounting check's validator and camera: the mocks are all there is.
    BrushMountingValidatorInstaller::FromAssets(GetEngine().Assets()).InstallBindings(container_);
    // InstallBindings has already thrown if the presenter or manager was gone, so neither is
    // tested again. Both are injected after the validator and camera are bound, so those can be
    // resolved too.
    Presenter.lock()->Inject(container_);
    auto manager = NavigationManager.lock();
    manager->Inject(container_);
    // In the order of initialisation: the logger has none, the manager comes last.
    screensLogger_->Initialize();
    manager->Initialize();
}

void OnboardingNavigationInstaller::OnDestroy() {
    // Without an installation there is no logger to dispose.
    if (screensLogger_) {
        screensLogger_->Dispose();
    }
}

} // namespace TovixApp
