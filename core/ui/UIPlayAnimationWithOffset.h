#pragma once

#include "engine/scene/Component.h"

namespace TovixHavlora {

// Starts the object's animation from an offset: each time it is enabled it sets the animator's
// float parameter "Offset", which the editor-made state machine reads.
class UIPlayAnimationWithOffset : public engine::Component {
public:
    static constexpr const char* offsetParameter = "Offset";

    UIPlayAnimationWithOffset() = default;
    explicit UIPlayAnimationWithOffset(float offset) : startOffset(offset) {}

    float startOffset = 0;

protected:
    void OnEnable() override;
};

} // namespace TovixHavlora
