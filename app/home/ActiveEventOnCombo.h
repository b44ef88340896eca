#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

namespace TovixApp {

// Counts presses of the button on its object in a count shared by every instance, back to 0 at
// CounterLimit. Nothing reads the count.
class ActiveEventOnCombo : public engine::Component {
public:
    static constexpr std::int32_t CounterLimit = 5;
    inline static std::int32_t Counter = 0;

protected:
    void OnEnable() override;
};

} // namespace TovixApp
