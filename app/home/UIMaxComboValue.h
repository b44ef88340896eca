#pragma once

#include "engine/Forward.h"
#include "engine/scene/Component.h"

namespace TovixApp {

// Writes the best combo of the last game.
class UIMaxComboValue : public engine::Component {
public:
    static constexpr const char* Prefix = " Combo Max x";

    engine::ComponentHandle<engine::Text> textComponent;

protected:
    void OnEnable() override;
};

} // namespace TovixApp
