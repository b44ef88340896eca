// The keypad entry driven by clicks on its keys: the number it reads, its limit, the erase key,
// and the coloured text it shows with and without placeholders.

#include "app/onboarding/NumericInput.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "app/onboarding/NumericKeypad.h"
#include "app/onboarding/NumericKeypadKey.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/ConsoleLog.h"

namespace {

using TovixApp::NumericInput;
using TovixApp::NumericKeypad;
using TovixApp::NumericKeypadKey;

// The step passed to Tick() after each simulated click.
constexpr float frame = 0.02f;
// Rich text tag for the red digitColor set in the constructor: channels 1, 0, 0, 1 become FF, 00,
// 00, FF.
const std::string digitFrame = "<color=#FF0000FF>";
// Blue at half alpha. 0.5 * 255 is 127.5, which rounds up to 128, hence 80 rather than 7F at the
// end.
const std::string placeFrame = "<color=#0000FF80>";
const std::string end = "</color>";

// An entry over a keypad of ten digit keys and an erase key, as a screen holds them.
class NumericInputTest : public ::testing::Test {
protected:
    // The tree is assembled while the root is inactive and switched on only after every reference
    // and colour is assigned, so nothing that runs on activation meets a missing key or label. The
    // tick that follows lets the components start before a test reads them.
    NumericInputTest() {
        auto& root = engine.CreateObject("numericInput");
        root.SetActive(false);
        auto& pad = root.CreateChild("Keypad");
        keypad = &pad.AddComponent<NumericKeypad>();
        for (int digit = 0; digit < 10; ++digit) {
            auto& keyObject = pad.CreateChild("Key" + std::to_string(digit));
            auto& button = keyObject.AddComponent<engine::Button>();
            // The label starts as "?", so a digit found there later must have been written by the
            // key's setup.
            auto& label = keyObject.CreateChild("Text").AddComponent<engine::Text>("?");
            auto& key = keyObject.AddComponent<NumericKeypadKey>();
            key.button = button.WeakFromThis<engine::Button>();
            key.text = label.WeakFromThis<engine::Text>();
            // The order of this list matters: a key takes its digit from its position, so pushing
            // 0 to 9 in turn gives key n the value n.
            keypad->keys.push_back(key.WeakFromThis<NumericKeypadKey>());
            keys.push_back(&key);
            labels.push_back(&label);
            buttons.push_back(&button);
        }
        erase = &pad.CreateChild("backspaceButton").AddComponent<engine::Button>();
        keypad->backspaceButton = erase->WeakFromThis<engine::Button>();
        content = &root.CreateChild("content").AddComponent<engine::Text>();
        input = &root.AddComponent<NumericInput>();
        input->numericKeypad = keypad->WeakFromThis<NumericKeypad>();
        input->content = content->WeakFromThis<engine::Text>();
        input->digitColor = engine::Color{1, 0, 0, 1};
        input->placeHolderColor = engine::Color{0, 0, 1, 0.5f};
        root.SetActive(true);
        engine.Tick(frame);
    }

    // Each digit is used directly as an index into buttons, so it must lie in 0..9. The tick after
    // each click keeps the presses in separate frames. A failed ASSERT leaves only this helper,
    // and the calling test goes on.
    void Type(const std::vector<int>& digits) {
        for (const int digit : digits) {
            ASSERT_TRUE(buttons[static_cast<std::size_t>(digit)]->Click());
            engine.Tick(frame);
        }
    }
    void Erase() {
        ASSERT_TRUE(erase->Click());
        engine.Tick(frame);
    }

    // Declared first because the log is built on it, and destroyed last. The raw pointers below
    // point into its scene tree and own nothing.
    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    NumericKeypad* keypad = nullptr;
    std::vector<NumericKeypadKey*> keys;
    std::vector<engine::Text*> labels;
    std::vector<engine::Button*> buttons;
    engine::Button* erase = nullptr;
    engine::Text* content = nullptr;
    NumericInput* input = nullptr;
};

TEST_F(NumericInputTest, EachKeyIsTheDigitOfItsPlaceAndShowsIt) {
    for (std::size_t digit = 0; digit < keys.size(); ++digit) {
        EXPECT_EQ(keys[digit]->Value(), static_cast<std::int32_t>(digit));
        EXPECT_EQ(labels[digit]->text, std::to_string(digit));
    }
}

// 5 then 6 reads as 5 * 10 + 6 = 56. A leading zero is accepted as a digit but adds nothing, so 0
// then 7 reads 7.
TEST_F(NumericInputTest, DigitsReadInTypingOrderAndNothingTypedIsZero) {
    EXPECT_EQ(input->Value(), 0);
    Type({5, 6});
    EXPECT_EQ(input->Value(), 56);
    input->Clear();
    EXPECT_EQ(input->Value(), 0);
    Type({0, 7});
    EXPECT_EQ(input->Value(), 7);
}

// No limit is set in the constructor, so this also pins the default of two places: 1 and 2 are
// kept, 3 and 4 dropped. Raising the limit keeps what was typed, so 9 extends 12 to 129.
TEST_F(NumericInputTest, KeysBeyondTheLimitAreIgnored) {
    Type({1, 2, 3, 4});
    EXPECT_EQ(input->Value(), 12);
    EXPECT_EQ(content->text, digitFrame + "1 2" + end);
    input->SetMaxDigitsCount(3);
    Type({9});
    EXPECT_EQ(input->Value(), 129);
}

TEST_F(NumericInputTest, EraseRemovesTheLastDigitAndDoesNothingOnAnEmptyEntry) {
    input->completeInputWithPlaceHolder = true;
    input->Clear();
    // Taken after the placeholder flag is set and the entry cleared, so the later comparisons are
    // made under the same display settings.
    const std::string empty = content->text;
    Erase();
    EXPECT_EQ(input->Value(), 0);
    EXPECT_EQ(content->text, empty);
    // 42 is erased to 4, then to nothing, and the last erase meets an empty entry again.
    Type({4, 2});
    Erase();
    EXPECT_EQ(input->Value(), 4);
    Erase();
    Erase();
    EXPECT_EQ(input->Value(), 0);
    EXPECT_EQ(content->text, empty);
}

TEST_F(NumericInputTest, TheDisplayWithAndWithoutPlaceholders) {
    struct Case {
        bool placeholders;
        std::int32_t places;
        std::vector<int> typed;
        std::string shown;
    };
    // Digits and placeholders are each joined by single spaces, with one more space between the
    // two coloured runs. The digit run stays even when it is empty, while the placeholder run
    // disappears once the entry is full or placeholders are off.
    const Case cases[] = {
        {true, 2, {}, digitFrame + end + " " + placeFrame + "_ _" + end},
        {true, 2, {4}, digitFrame + "4" + end + " " + placeFrame + "_" + end},
        {true, 2, {4, 2}, digitFrame + "4 2" + end},
        {true, 3, {1}, digitFrame + "1" + end + " " + placeFrame + "_ _" + end},
        {false, 2, {}, digitFrame + end},
        {false, 2, {4}, digitFrame + "4" + end},
        {false, 3, {1, 0, 9}, digitFrame + "1 0 9" + end},
    };
    // The flag and the place count are set before Clear(), which also drops the digits of the
    // previous case.
    for (const Case& c : cases) {
        input->completeInputWithPlaceHolder = c.placeholders;
        input->SetMaxDigitsCount(c.places);
        input->Clear();
        Type(c.typed);
        EXPECT_EQ(content->text, c.shown)
            << "placeholders " << c.placeholders << ", " << c.typed.size() << " of " << c.places << " typed";
    }
}

// Channels are clamped to 0..1 before scaling: 1.5 gives FF and -1 gives 00. In between they round
// to the nearest step: 0.2 * 255 = 51 is 33, and 0.998 * 255 = 254.49 is FE.
TEST_F(NumericInputTest, ColoursAreRoundedHexInRedGreenBlueAlphaOrder) {
    input->digitColor = engine::Color{0.0f, 0.2f, 1.5f, -1.0f};
    input->placeHolderColor = engine::Color{0.5f, 1.0f / 255.0f, 0.998f, 1.0f};
    input->digitPlaceHolder = '*';
    EXPECT_EQ(input->FormatDigits({3, 1}), "<color=#0033FF00>3 1</color>");
    EXPECT_EQ(input->FormatPlaceHolder(3), "<color=#8001FEFF>* * *</color>");
    // Zero places still yield an empty coloured run, so leaving it out for a full entry is not
    // decided in this method.
    EXPECT_EQ(input->FormatPlaceHolder(0), "<color=#8001FEFF></color>");
}

// Both 0 and -5 are raised to 1, so the entry still accepts one digit: 3 is kept and 4 ignored.
TEST_F(NumericInputTest, ThePlaceCountIsNeverBelowOne) {
    for (const std::int32_t asked : {0, -5}) {
        input->SetMaxDigitsCount(asked);
        EXPECT_EQ(input->MaxDigitsCount(), 1);
    }
    input->Clear();
    Type({3, 4});
    EXPECT_EQ(input->Value(), 3);
}

// The handler is called directly here because no key can send 10 or -1. Twelve nines exceed
// 2147483647, so the value is held at that maximum instead of wrapping round.
TEST_F(NumericInputTest, OnlyDigitsAreTakenAndALongEntryStopsAtTheLargestInt) {
    input->OnKeyPressed(10);
    input->OnKeyPressed(-1);
    EXPECT_TRUE(input->Digits().empty());
    input->SetMaxDigitsCount(12);
    Type({9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9});
    EXPECT_EQ(input->Value(), std::numeric_limits<std::int32_t>::max());
}

// If bindings piled up, one click would record 8 as well as 5. The constructor's binding to the
// keypad is replaced in the same way, so the entry stays empty.
TEST_F(NumericInputTest, ASecondSetupReplacesTheKeysBinding) {
    std::vector<std::int32_t> pressed;
    keys[3]->Setup(8, [&pressed](std::int32_t value) { pressed.push_back(value); });
    keys[3]->Setup(5, [&pressed](std::int32_t value) { pressed.push_back(value); });
    ASSERT_TRUE(buttons[3]->Click());
    EXPECT_EQ(pressed, std::vector<std::int32_t>{5});
    EXPECT_EQ(labels[3]->text, "5");
    EXPECT_TRUE(input->Digits().empty()) << "the key no longer reaches the keypad";
}

// The first two presses come before anything is connected and are not replayed later, so each
// listener hears just the second one.
TEST(NumericKeypadTest, WithoutListenersOrAnEraseKeyPressingDoesNothing) {
    engine::Engine engine;
    auto& pad = engine.CreateObject("Keypad").AddComponent<NumericKeypad>();
    pad.OnKeypressed(4);
    pad.OnBackspaceButtonPressed();
    std::vector<std::int32_t> pressed;
    int erased = 0;
    const auto keyed = pad.KeyPressed().Connect([&pressed](std::int32_t value) { pressed.push_back(value); });
    const auto back = pad.BackspacePressed().Connect([&erased] { ++erased; });
    pad.OnKeypressed(4);
    pad.OnBackspaceButtonPressed();
    EXPECT_EQ(pressed, std::vector<std::int32_t>{4});
    EXPECT_EQ(erased, 1);
}

} // namespace
