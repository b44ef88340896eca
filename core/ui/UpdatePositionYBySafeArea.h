#pragma once

#include "engine/scene/Component.h"

namespace TovixHavlora {

// Moves an element out of a screen notch when it starts: on a screen whose safe area is not as
// high as the screen it lowers the element's anchored y by forceDelta (50 when that is 0) and,
// with changeScale, multiplies its scale by `scale`. With mustChangeForS8Too the same is done for
// a 1125 x 2436 screen, and the scale is multiplied on every screen (a second time when the notch
// rule did it already). Screen sizes come from the engine's screen service; without one no
// screen has a notch.
class UpdatePositionYBySafeArea : public engine::Component {
public:
    static constexpr float defaultDelta = 50;
    static constexpr int s8Width = 1125;
    static constexpr int s8Height = 2436;

    bool changePos = true;
    bool changeScale = false;
    float scale = 1;
    float forceDelta = 0;
    bool mustChangeForS8Too = false;

protected:
    void Start() override;

private:
    float Delta() const { return forceDelta != 0 ? forceDelta : defaultDelta; }
    void Rescale();
};

} // namespace TovixHavlora
