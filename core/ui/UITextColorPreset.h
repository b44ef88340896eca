#pragma once

#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace TovixHavlora {

// Switches the object's text between preset colours.
class UITextColorPreset : public engine::Component {
public:
    UITextColorPreset() = default;
    explicit UITextColorPreset(std::vector<engine::Color> colors) : presets(std::move(colors)) {}

    // std::out_of_range for an index outside the presets.
    void ChangeToColor(int index);

    std::vector<engine::Color> presets;
};

} // namespace TovixHavlora
