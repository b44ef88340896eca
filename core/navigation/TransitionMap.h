#pragma once

#include <cstddef>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/navigation/NavigationErrors.h"
#include "core/navigation/ScreenTransition.h"

namespace TovixCore::Detail {

// The outgoing edges of one screen, grouped by event, each group in the order of addition.
template <class ScreensEnum, class EventEnum>
class TransitionMap {
public:
    // Duplicates stay: only the first of them can ever be chosen.
    void Add(EventEnum transitionName, ScreenTransitionPtr<ScreensEnum> transitionContent) {
        if (!transitionContent) {
            throw std::invalid_argument("a transition map holds no empty transition");
        }
        possibleTransitions[transitionName].push_back(std::move(transitionContent));
    }

    // The first transition of the event whose condition holds, evaluating no condition after it.
    // NoValidTransitionError when the event is not listed or no condition holds; a condition's
    // own error reaches the caller.
    ScreenTransitionPtr<ScreensEnum> GetFirstValidTransition(EventEnum transition) const {
        auto it = possibleTransitions.find(transition);
        if (it != possibleTransitions.end()) {
            const auto& list = it->second;
            // By index: a condition may add to the list.
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (list[i]->IsValidCallback()) {
                    return list[i];
                }
            }
        }
        throw NoValidTransitionError("no valid transition for event " + KeyText(transition));
    }

    std::map<EventEnum, std::vector<ScreenTransitionPtr<ScreensEnum>>> possibleTransitions;
};

} // namespace TovixCore::Detail
