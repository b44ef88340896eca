#pragma once

#include "engine/scene/Component.h"

namespace TovixApp {

// Fills the "[NAME]" placeholders of the text on its object with the current profile's name,
// "Snowball" when nobody is selected.
class UITextWithProfileName : public engine::Component {
public:
    static constexpr const char* Placeholder = "[NAME]";
    static constexpr const char* NameWithoutProfile = "Snowball";

protected:
    void Update() override;
};

} // namespace TovixApp
