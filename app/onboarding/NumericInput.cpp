/*
 * Keeps the typed digits in a list and turns them into a number or into coloured text. Start
 * connects the keypad's two events to the handlers, which change the list and call UpdateUI, as
 * Clear does. Start itself writes no text, so the content changes first on a key, an erase, Clear
 * or a direct UpdateUI.
 */
#include "app/onboarding/NumericInput.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "app/onboarding/NumericKeypad.h"
#include "engine/ui/Text.h"

namespace TovixApp {

namespace {

// Two upper-case hexadecimal digits per channel, red to alpha, each rounded from 0..1 to 0..255.
std::string HexRGBA(const engine::Color& color) {
    constexpr char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (const float channel : {color.r, color.g, color.b, color.a}) {
        // A channel of 0.6 becomes 153, written "99"; the clamp keeps the result within two
        // digits.
        const auto byte = static_cast<unsigned>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
        hex += digits[byte >> 4];
        hex += digits[byte & 0xF];
    }
    return hex;
}

std::string Frame(const engine::Color& color, const std::string& inside) {
    return "<color=#" + HexRGBA(color) + ">" + inside + "</color>";
}

} // namespace

void NumericInput::Start() {
    if (const auto keypad = numericKeypad.lock()) {
        // The subscriptions are kept as members, so the connections can last beyond Start.
        keyPressed_ = keypad->KeyPressed().Connect(*this, &NumericInput::OnKeyPressed);
        backspacePressed_ = keypad->BackspacePressed().Connect(*this, &NumericInput::OnBackspacePressed);
    }
}

std::int32_t NumericInput::Value() const {
    constexpr std::int64_t largest = std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (const std::int32_t digit : input_) {
        // Capped at every step in 64 bits, so the sum cannot overflow however many digits follow.
        value = std::min(value * 10 + digit, largest);
    }
    return static_cast<std::int32_t>(value);
}

void NumericInput::Clear() {
    input_.clear();
    UpdateUI();
}

void NumericInput::OnKeyPressed(std::int32_t digit) {
    if (digit < 0 || digit > 9 || static_cast<std::int32_t>(input_.size()) >= maxDigitsCount_) {
        return;
    }
    input_.push_back(digit);
    UpdateUI();
}

void NumericInput::OnBackspacePressed() {
    if (input_.empty()) {
        return;
    }
    input_.pop_back();
    UpdateUI();
}

void NumericInput::UpdateUI() {
    const auto shown = content.lock();
    if (!shown) {
        return;
    }
    const auto count = static_cast<std::int32_t>(input_.size());
    // With room for two digits and only 7 typed, the text is a framed "7", a blank and a framed
    // "_".
    if (completeInputWithPlaceHolder && count < maxDigitsCount_) {
        shown->text = FormatDigits(input_) + " " + FormatPlaceHolder(maxDigitsCount_ - count);
    } else {
        shown->text = FormatDigits(input_);
    }
}

std::string NumericInput::FormatDigits(const std::vector<std::int32_t>& digits) const {
    std::string joined;
    for (const std::int32_t digit : digits) {
        if (!joined.empty()) {
            joined += ' ';
        }
        joined += std::to_string(digit);
    }
    return Frame(digitColor, joined);
}

std::string NumericInput::FormatPlaceHolder(std::int32_t count) const {
    std::string joined;
    for (std::int32_t i = 0; i < count; ++i) {
        if (i > 0) {
            joined += ' ';
        }
        joined += digitPlaceHolder;
    }
    return Frame(placeHolderColor, joined);
}

void NumericInput::SetMaxDigitsCount(std::int32_t count) {
    // Digits already held are not trimmed and the text is not redrawn; the next UpdateUI uses the
    // new count.
    maxDigitsCount_ = std::max(count, 1);
}

} // namespace TovixApp
