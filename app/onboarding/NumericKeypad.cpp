#include "app/onboarding/NumericKeypad.h"

#include <cstddef>
#include <memory>

#include "app/onboarding/NumericKeypadKey.h"
#include "engine/ui/Button.h"

namespace TovixApp {

void NumericKeypad::Awake() {
    // The keys may outlive the keypad by a frame when the screen goes: they only call it while
    // it lives.
    const std::weak_ptr<NumericKeypad> self = WeakFromThis<NumericKeypad>();
    for (std::size_t index = 0; index < keys.size(); ++index) {
        if (const auto key = keys[index].lock()) {
            key->Setup(static_cast<std::int32_t>(index), [self](std::int32_t value) {
                if (const auto keypad = self.lock()) {
                    keypad->OnKeypressed(value);
                }
            });
        }
    }
    if (const auto erase = backspaceButton.lock()) {
        backspaceClick_ = erase->onClick.Connect([this] { OnBackspaceButtonPressed(); });
    }
}

void NumericKeypad::OnKeypressed(std::int32_t value) {
    keyPressed_.Raise(value);
}

void NumericKeypad::OnBackspaceButtonPressed() {
    backspacePressed_.Raise();
}

} // namespace TovixApp
