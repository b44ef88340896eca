#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "core/analytics/IAnalyticsService.h"
#include "core/collections/ScriptableDictionary.h"
#include "core/navigation/NavigationStateMachine.h"
#include "core/utils/TextParse.h"
#include "engine/core/Subscription.h"

namespace TovixCore {

// Sends a screen view for every screen the flow requests, under the name the map gives it;
// screens without a name, or with a blank one, are not logged.
template <class ScreensEnum, class TransitionsEnum>
class AnalyticsScreensLogger {
public:
    using StateMachine = NavigationStateMachine<ScreensEnum, TransitionsEnum>;
    using ScreenMap = ScriptableDictionary<ScreensEnum, std::string>;

    AnalyticsScreensLogger(std::shared_ptr<StateMachine> stateMachine,
                           std::shared_ptr<Havlora::Analytics::IAnalyticsService> analyticsService,
                           std::shared_ptr<ScreenMap> screenMap)
        : stateMachine_(std::move(stateMachine)), analyticsService_(std::move(analyticsService)),
          screenMap_(std::move(screenMap)) {
        if (!stateMachine_ || !analyticsService_ || !screenMap_) {
            throw std::invalid_argument("the screens logger needs a state machine, a service and a map");
        }
    }

    // Must run before the flow's first event, or its first screen goes unlogged.
    void Initialize() {
        subscription_ = stateMachine_->OnScreenRequested().Connect(
            [this](const ScreenTransitionPtr<ScreensEnum>& transition) { OnScreenRequested(transition); });
    }
    void Dispose() { subscription_.Reset(); }

    void OnScreenRequested(const ScreenTransitionPtr<ScreensEnum>& screenTransition) {
        std::string name;
        if (screenMap_->TryGetValue(screenTransition->LandingScreen, name) && !Trim(name).empty()) {
            analyticsService_->LogScreen(name);
        }
    }

private:
    std::shared_ptr<StateMachine> stateMachine_;
    std::shared_ptr<Havlora::Analytics::IAnalyticsService> analyticsService_;
    std::shared_ptr<ScreenMap> screenMap_;
    engine::Subscription subscription_;
};

} // namespace TovixCore
