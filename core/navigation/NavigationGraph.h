#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <utility>

#include "core/navigation/NavigationErrors.h"
#include "core/navigation/TransitionMap.h"

namespace TovixCore::Detail {

// One transition map per screen. The graph holds the maps themselves, so a map filled after it
// was added shows in the graph.
template <class ScreensEnum, class EventEnum>
class NavigationGraph {
public:
    using Map = TransitionMap<ScreensEnum, EventEnum>;

    // DuplicateKeyError when the screen has a map already; that map stays.
    void Add(ScreensEnum fromScreen, std::shared_ptr<Map> transitionMap) {
        if (!transitionMap) {
            throw std::invalid_argument("a navigation graph holds no empty map");
        }
        if (!graph.try_emplace(fromScreen, std::move(transitionMap)).second) {
            throw DuplicateKeyError("screen " + KeyText(fromScreen) + " has its transitions already");
        }
    }

    // KeyNotFoundError for a screen without a map; otherwise the map's first valid transition.
    ScreenTransitionPtr<ScreensEnum> GetScreenTransition(ScreensEnum currentScreen,
                                                         EventEnum requestedEvent) const {
        auto it = graph.find(currentScreen);
        if (it == graph.end()) {
            throw KeyNotFoundError("screen " + KeyText(currentScreen) + " has no transitions");
        }
        return it->second->GetFirstValidTransition(requestedEvent);
    }

    std::map<ScreensEnum, std::shared_ptr<Map>> graph;
};

} // namespace TovixCore::Detail
