#pragma once

#include <memory>
#include <stdexcept>
#include <utility>

#include "core/navigation/INavigationStateGraph.h"
#include "core/navigation/NavigationGraph.h"

namespace TovixCore {

// Base of a concrete flow: its constructor fills ValidNavigation with a NavigationGraphBuilder
// and sets the start and exit screens.
template <class ScreensEnum, class EventEnum>
class AbstractNavigationStateGraph : public INavigationStateGraph<ScreensEnum, EventEnum> {
public:
    ScreensEnum DefaultScreen() const override { return defaultScreen_; }
    ScreensEnum ExitScreen() const override { return exitScreen_; }
    ScreenTransitionPtr<ScreensEnum> GetScreenTransition(ScreensEnum currentScreen,
                                                         EventEnum whenEvent) const override {
        if (!ValidNavigation) {
            throw std::logic_error("the navigation graph was replaced by nothing");
        }
        return ValidNavigation->GetScreenTransition(currentScreen, whenEvent);
    }

    // The opposite of the condition, evaluated each time the result is; nothing is evaluated now.
    static TransitionCondition Not(TransitionCondition condition) {
        if (!condition) {
            throw std::invalid_argument("Not needs a condition");
        }
        return [condition = std::move(condition)] { return !condition(); };
    }

protected:
    AbstractNavigationStateGraph() = default;

    void SetDefaultScreen(ScreensEnum screen) { defaultScreen_ = screen; }
    void SetExitScreen(ScreensEnum screen) { exitScreen_ = screen; }

    std::shared_ptr<Detail::NavigationGraph<ScreensEnum, EventEnum>> ValidNavigation =
        std::make_shared<Detail::NavigationGraph<ScreensEnum, EventEnum>>();

private:
    ScreensEnum defaultScreen_{};
    ScreensEnum exitScreen_{};
};

} // namespace TovixCore
