#pragma once

#include <cstdint>
#include <vector>

#include "engine/Forward.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
}

namespace TovixApp {

class NumericKeypadKey;

// The on-screen digit keys and the erase key, as two events.
class NumericKeypad : public engine::Component {
public:
    // Raised with the digit of the key pressed.
    engine::Sink<std::int32_t> KeyPressed() { return engine::Sink<std::int32_t>(keyPressed_); }
    engine::Sink<> BackspacePressed() { return engine::Sink<>(backspacePressed_); }

    void OnKeypressed(std::int32_t value);
    void OnBackspaceButtonPressed();

    // In digit order: the key at index i is digit i.
    std::vector<engine::ComponentHandle<NumericKeypadKey>> keys;
    engine::ComponentHandle<engine::Button> backspaceButton; // may be absent

protected:
    void Awake() override;

private:
    engine::Event<std::int32_t> keyPressed_;
    engine::Event<> backspacePressed_;
    engine::Subscription backspaceClick_;
};

} // namespace TovixApp
