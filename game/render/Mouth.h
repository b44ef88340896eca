#pragma once

#include "engine/scene/Component.h"

namespace Havlora {

// Shrinks the mouth on screens narrower than 3:2 when it wakes.
class Mouth : public engine::Component {
public:
    static constexpr float kNarrowScreenScale = 0.8f;

protected:
    void Awake() override;
};

} // namespace Havlora
