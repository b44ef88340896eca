/*
 * Binds one button to a value and a callback: Setup stores both and connects the click, which
 * OnButtonClicked passes on.
 */
#include "app/onboarding/NumericKeypadKey.h"

#include <string>
#include <utility>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace TovixApp {

void NumericKeypadKey::Setup(std::int32_t value, KeyPressedCallback callback) {
    value_ = value;
    if (const auto shown = text.lock()) {
        shown->text = std::to_string(value);
    }
    keyPressed_ = std::move(callback);
    // Dropped before the button is looked up, so without a button no earlier click binding
    // remains.
    click_.Reset();
    if (const auto clickable = button.lock()) {
        click_ = clickable->onClick.Connect([this] { OnButtonClicked(); });
    }
}

void NumericKeypadKey::OnButtonClicked() {
    if (keyPressed_) {
        keyPressed_(value_);
    }
}

} // namespace TovixApp
