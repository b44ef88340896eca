/*
 * On each enable, looks up the current world's position in the bank's level list by name and
 * writes it into the text on the same object.
 */
#include "game/hud/UILevelIndicator.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "core/utils/GameObjectExtensions.h"
#include "engine/ui/Text.h"
#include "game/progress/ResourcesBank.h"

namespace Havlora {

void UILevelIndicator::OnEnable() {
    // Stays 0 when there is no bank or no world chosen, and the text is still written.
    long number = 0;
    if (const ResourcesBank* bank = ResourcesBank::Instance(); bank != nullptr && bank->WorldConfig()) {
        // A world's name is its id.
        const auto& levels = bank->GameLevels();
        const auto found = std::find_if(levels.begin(), levels.end(), [&](const MapLevelConfig& level) {
            return level.levelName == bank->WorldConfig()->levelName;
        });
        if (found != levels.end()) {
            // The third level lies at distance 2 from the start, so it shows as 3.
            number = std::distance(levels.begin(), found) + 1;
        }
    }
    TovixCore::GameObjectExtensions::DoWithComponent<engine::Text>(
        *this, [number](engine::Text& text) { text.text = std::to_string(number); });
}

} // namespace Havlora
