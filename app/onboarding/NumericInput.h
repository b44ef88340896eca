#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Forward.h"
#include "engine/core/Subscription.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace TovixApp {

class NumericKeypad;

// A number typed digit by digit on a NumericKeypad, shown with rich-text colour tags: the typed
// digits in one colour, and, when asked, the free places as placeholders in another.
class NumericInput : public engine::Component {
public:
    // The digits in typing order as a decimal number; 0 when none is typed. An entry too long
    // for 32 bits reads as the largest int.
    std::int32_t Value() const;
    const std::vector<std::int32_t>& Digits() const { return input_; }

    void Clear();
    // Ignored once maxDigitsCount digits are held, and for anything but a digit 0 to 9.
    void OnKeyPressed(std::int32_t digit);
    // Removes the last digit typed; nothing when none is held.
    void OnBackspacePressed();
    void UpdateUI();

    // "<color=#RRGGBBAA>" + the digits joined by single blanks + "</color>", in digitColor.
    std::string FormatDigits(const std::vector<std::int32_t>& digits) const;
    // The same frame in placeHolderColor around `count` placeholders joined by single blanks.
    std::string FormatPlaceHolder(std::int32_t count) const;

    std::int32_t MaxDigitsCount() const { return maxDigitsCount_; }
    // Never below 1: a smaller count is raised to 1.
    void SetMaxDigitsCount(std::int32_t count);

    engine::ComponentHandle<NumericKeypad> numericKeypad;
    engine::ComponentHandle<engine::Text> content;
    engine::Color placeHolderColor = engine::Color{0.6f, 0.6f, 0.6f, 1.0f};
    engine::Color digitColor = engine::Color::Black();
    bool completeInputWithPlaceHolder = false;
    char digitPlaceHolder = '_';

protected:
    void Start() override;

private:
    std::vector<std::int32_t> input_; // the last typed at the back
    std::int32_t maxDigitsCount_ = 2;
    engine::Subscription keyPressed_;
    engine::Subscription backspacePressed_;
};

} // namespace TovixApp
