#pragma once

#include "engine/scene/Component.h"

namespace Havlora {

// A bar drawn by its image's material from the float "_Ratio".
class ProgressBarWithTimer : public engine::Component {
public:
    static constexpr const char* RatioParameter = "_Ratio";

    float Ratio() const { return ratio; }
    // Capped at 1; a value just below 0 (the game's last frame) shows as its size.
    void Ratio(float value);

    float ratio = 0;
};

} // namespace Havlora
