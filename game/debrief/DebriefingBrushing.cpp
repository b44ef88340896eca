/*
 * Scores the brushing each time the object is enabled, then writes the percentage and shows the
 * matching victory text. The tooth states come from GameDataManager, and computing the score also
 * recolours the teeth, so getPercent has a visible side effect.
 */
#include "game/debrief/DebriefingBrushing.h"

#include <memory>

#include "core/logging/MobileDebugView.h"
#include "core/utils/GameObjectExtensions.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/teeth/ToothChangeColor.h"
#include "game/teeth/ToothRepresentation.h"

namespace Havlora {

// Dirty leaves the switch and shares the final 0 with any value outside the enumeration.
float DebriefingBrushing::StateValue(GameDataManager::CleanState state) {
    switch (state) {
    case GameDataManager::CleanState::WeakClean:
        return 0.5f;
    case GameDataManager::CleanState::Clean:
        return 1.0f;
    case GameDataManager::CleanState::Dirty:
        break;
    }
    return 0.0f;
}

std::int32_t DebriefingBrushing::Tier(std::int32_t percent) {
    if (percent <= 20) {
        return 1;
    }
    if (percent <= 40) {
        return 2;
    }
    if (percent <= 60) {
        return 3;
    }
    if (percent <= 84) {
        return 4;
    }
    if (percent <= 99) {
        return 5;
    }
    return 6;
}

// For four teeth that are Clean, WeakClean, Dirty and gone, the sum is 1.5, the score 1.5 / 4 *
// 100 = 37.5, and the result 37, which is tier 2.
std::int32_t DebriefingBrushing::getPercent() {
    // An empty drawing would divide by zero.
    if (Teeth.empty()) {
        return 0;
    }
    // Without the data the teeth keep their colours and the score is 0.
    const auto* data = GameDataManager::Instance();
    if (data == nullptr) {
        MobileDebugView::LogError(Object().Name() + ": no GameDataManager to score the brushing");
        return 0;
    }
    float sum = 0;
    for (const auto& handle : Teeth) {
        const auto tooth = handle.lock();
        if (!tooth) {
            continue; // a gone tooth still counts in the divisor, as one without colours does
        }
        TovixCore::GameObjectExtensions::DoWithComponent<ToothChangeColor>(
            *tooth, [&](ToothChangeColor& colour) {
                const auto state = data->GetToothState(tooth->position);
                sum += StateValue(state);
                colour.changeColor(static_cast<int>(state));
            });
    }
    const float score = sum / static_cast<float>(Teeth.size()) * 100.0f;
    return static_cast<std::int32_t>(score);
}

// Visits the whole list so that a text shown by an earlier debriefing is hidden again. If no name
// matches, all of them end up hidden.
void DebriefingBrushing::displayVictoryTexts(std::int32_t nb) {
    const std::string shown = victoryTextPrefix + std::to_string(nb);
    for (const auto& handle : victoryTexts) {
        if (const auto text = handle.lock()) {
            text->SetActive(text->Name() == shown);
        }
    }
}

void DebriefingBrushing::OnEnable() {
    const std::int32_t score = getPercent();
    if (const auto text = Percentage.lock()) {
        text->text = std::to_string(score) + " %";
    }
    displayVictoryTexts(Tier(score));
}

} // namespace Havlora
