#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Forward.h"
#include "engine/scene/Component.h"
#include "game/session/GameDataManager.h"

namespace engine {
class Text;
}

namespace Havlora {

class ToothRepresentation;

// The end-of-game mouth: colours the drawn teeth by how clean each zone got and shows the score
// with its congratulation text.
class DebriefingBrushing : public engine::Component {
public:
    static constexpr const char* victoryTextPrefix = "text_end_";

    engine::ObjectHandle Mouth;
    std::vector<engine::ComponentHandle<ToothRepresentation>> Teeth;
    engine::ComponentHandle<engine::Text> Percentage;
    std::vector<engine::ObjectHandle> victoryTexts;

    static float StateValue(GameDataManager::CleanState state);
    // 1 to 6 by score: up to 20, 40, 60, 84, 99, then 100.
    static std::int32_t Tier(std::int32_t percent);

    // Mean state value over the drawn teeth in percent, truncated; 0 without a drawn tooth.
    // Colours the teeth on the way.
    std::int32_t getPercent();
    // Shows only the text named victoryTextPrefix + nb.
    void displayVictoryTexts(std::int32_t nb);

protected:
    void OnEnable() override;
};

} // namespace Havlora
