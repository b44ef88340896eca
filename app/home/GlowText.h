#pragma once

#include <memory>

#include "engine/Forward.h"
#include "engine/math/Color.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace TovixApp {

// Pulses its text's colour from StartColor to EndColor in one second and back in the next.
class GlowText : public engine::Component {
public:
    static constexpr float _duration = 1.0f;

    engine::Color StartColor = engine::Color::White();
    engine::Color EndColor = engine::Color::White();
    engine::ComponentHandle<engine::Text> _text;
    float _timer = 0;
    float _way = 1;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine FlipEverySecond();
};

} // namespace TovixApp
