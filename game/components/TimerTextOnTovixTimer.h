#pragma once

#include <string>

#include "engine/Forward.h"
#include "engine/scene/Component.h"

namespace Havlora {

// Shows the game's remaining time as "mm:ss" in the first text of its object or children.
class TimerTextOnTovixTimer : public engine::Component {
public:
    // Whole minutes and seconds of max(0, seconds), each at least two digits.
    static std::string Format(float seconds);

protected:
    void Start() override;
    void Update() override;

private:
    engine::ComponentHandle<engine::Text> text_;
};

} // namespace Havlora
