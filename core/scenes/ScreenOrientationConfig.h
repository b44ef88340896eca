#pragma once

#include "engine/render/Screen.h"
#include "engine/scene/Component.h"

namespace TovixCore {

// Turns the screen as its scene wants when it starts. Unknown leaves the orientation as it is.
// It turns the engine's screen service; without one there is nothing to turn.
class ScreenOrientationConfig : public engine::Component {
public:
    ScreenOrientationConfig() = default;
    explicit ScreenOrientationConfig(engine::ScreenOrientation orientation) : Orientation(orientation) {}

    engine::ScreenOrientation Orientation = engine::ScreenOrientation::Unknown;

protected:
    void Start() override;
};

} // namespace TovixCore
