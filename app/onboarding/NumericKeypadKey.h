#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Forward.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace TovixApp {

// One digit key of the on-screen keypad: shows its value and reports it when clicked.
class NumericKeypadKey : public engine::Component {
public:
    using KeyPressedCallback = std::function<void(std::int32_t)>;

    // Shows `value` on `text` and makes a click call `callback` with it; setting up again replaces
    // the earlier value, callback and click binding.
    void Setup(std::int32_t value, KeyPressedCallback callback);
    // Calls the callback with the value; nothing without one.
    void OnButtonClicked();

    std::int32_t Value() const { return value_; }

    engine::ComponentHandle<engine::Text> text;
    engine::ComponentHandle<engine::Button> button;
    std::string label; // a name for the editor, not read

private:
    std::int32_t value_ = 0;
    KeyPressedCallback keyPressed_;
    engine::Subscription click_;
};

} // namespace TovixApp
