#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace TovixApp {

// A hidden action behind nbClickMax taps, each within 0.5 s of the one before.
class UIButtonMultiClic : public engine::Component {
public:
    static constexpr float TapWindow = 0.5f;

    // Bound to the button.
    void onClick();

    std::int32_t nbClickMax = 5;
    std::int32_t nbClick = 0;
    engine::Event<> OnMultiClickOk;

protected:
    void Start() override { nbClick = 0; }

private:
    engine::Routine ForgetTaps();
};

} // namespace TovixApp
