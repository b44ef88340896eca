/*
 * Keeps a chosen colour name and shows it in two ways: the arrow object of that name becomes
 * visible, and the guardian image takes the colour at the same index. Arrows and Colors must
 * therefore be in the same order.
 */
#include "app/onboarding/GuardianColorSelector.h"

#include <cstddef>
#include <utility>

#include "core/logging/MobileDebugView.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/profiles/TovixProfile.h"

namespace TovixApp {

GuardianColorSelector::GuardianColorSelector() : currentColor_(Havlora::TovixProfile::DefaultFavoriteColor) {}

void GuardianColorSelector::Start() {
    currentColor_ = Havlora::TovixProfile::DefaultFavoriteColor;
    setArrow(currentColor_);
}

void GuardianColorSelector::SetColor(std::string colorName) {
    currentColor_ = std::move(colorName);
    setArrow(currentColor_);
}

void GuardianColorSelector::setArrow(const std::string& colorName) {
    // When no arrow bears the name, all are hidden and the guardian gets the first colour, index
    // 0.
    std::int32_t chosen = 0;
    for (std::size_t index = 0; index < Arrows.size(); ++index) {
        if (const auto arrow = Arrows[index].lock()) {
            const bool match = arrow->Name() == colorName;
            arrow->SetActive(match);
            if (match) {
                chosen = static_cast<std::int32_t>(index);
            }
        }
    }
    setColor(chosen);
}

void GuardianColorSelector::setColor(std::int32_t index) {
    // With four arrows and three colours, choice 3 is logged and the guardian keeps its present
    // colour.
    if (index < 0 || static_cast<std::size_t>(index) >= Colors.size()) {
        Havlora::MobileDebugView::LogError(Object().Name() + ": no guardian colour for choice " +
                                           std::to_string(index));
        return;
    }
    if (const auto guardian = Guardian.lock()) {
        guardian->color = Colors[static_cast<std::size_t>(index)];
    }
}

} // namespace TovixApp
