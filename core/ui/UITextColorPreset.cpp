/*
 * Looks up a preset colour by index and writes it to the object's Text.
 */
#include "core/ui/UITextColorPreset.h"

#include "core/utils/GameObjectExtensions.h"
#include "engine/ui/Text.h"

namespace TovixHavlora {

void UITextColorPreset::ChangeToColor(int index) {
    // Read before the Text is looked up, so a bad index throws even on an object without a Text.
    const engine::Color& color = presets.at(static_cast<std::size_t>(index));
    TovixCore::GameObjectExtensions::DoWithComponent<engine::Text>(
        *this, [&](engine::Text& text) { text.color = color; });
}

} // namespace TovixHavlora
