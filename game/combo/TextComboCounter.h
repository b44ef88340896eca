#pragma once

#include "engine/scene/Component.h"

namespace Havlora {

// A plain text view of the combo index, refreshed each time it is enabled.
class TextComboCounter : public engine::Component {
protected:
    void OnEnable() override;
};

} // namespace Havlora
