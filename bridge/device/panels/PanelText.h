#pragma once

#include <string>

#include "core/utils/GameObjectExtensions.h"
#include "engine/ui/Text.h"

namespace Havlora {

// Writes a status panel's one line into the text on its own object (a missing text is logged).
inline void ShowPanelText(const engine::Component& panel, const std::string& line) {
    TovixCore::GameObjectExtensions::DoWithComponent<engine::Text>(
        panel, [&](engine::Text& text) { text.text = line; });
}

} // namespace Havlora
