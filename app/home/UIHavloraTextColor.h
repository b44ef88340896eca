#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace TovixApp {

// Gives its text the brand colour shared by every instance. One instance with redefineBaseColor
// sets that colour for every instance that starts after it.
class UIHavloraTextColor : public engine::Component {
public:
    // What texts show before any instance defines the colour: opaque, so no text is invisible.
    static constexpr engine::Color DefaultHavloraColor{0.2f, 0.25f, 0.55f, 1};

    inline static engine::Color HavloraColor = DefaultHavloraColor;

    engine::Color color = DefaultHavloraColor;
    bool redefineBaseColor = false;

protected:
    void Start() override;
};

} // namespace TovixApp
