/*
 * Drives an input field from code and watches the text it shows, its placeholder, its focus and
 * its two events. The fixture wires the field to two child texts and records what the events pass
 * on, so the tests can compare whole histories and catch an event raised once too often.
 */
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Text.h"

namespace {

struct InputFieldTest : ::testing::Test {
    InputFieldTest() {
        auto& shown = object.CreateChild("Text").AddComponent<engine::Text>();
        auto& hint = object.CreateChild("Placeholder").AddComponent<engine::Text>("Your name");
        field.textComponent = shown.WeakFromThis<engine::Text>();
        field.placeholder = hint.WeakFromThis<engine::Text>();
        text = &shown;
        placeholder = &hint;
        changes =
            field.onValueChanged.Connect([this](const std::string& value) { changed.push_back(value); });
        ends = field.onEndEdit.Connect([this](const std::string& value) { ended.push_back(value); });
    }

    // The order matters: the object needs the engine and the field needs the object. The
    // subscriptions stand last, so they are destroyed first, before the vectors their callbacks
    // write to.
    engine::Engine engine;
    engine::SceneObject& object = engine.CreateObject("Field");
    engine::InputField& field = object.AddComponent<engine::InputField>();
    engine::Text* text = nullptr;
    engine::Text* placeholder = nullptr;
    std::vector<std::string> changed;
    std::vector<std::string> ended;
    engine::Subscription changes;
    engine::Subscription ends;
};

TEST_F(InputFieldTest, SetTextShowsTheTextOrThePlaceholderAndTellsOfChangesOnly) {
    // Switched off by hand, so that only the frame can have turned it on again for the empty text.
    placeholder->SetEnabled(false);
    engine.Tick(0.1f);
    EXPECT_TRUE(placeholder->Enabled()) << "empty from the start";

    field.SetText("Mia");
    field.SetText("Mia");
    EXPECT_EQ(field.Text(), "Mia");
    EXPECT_EQ(text->text, "Mia");
    EXPECT_FALSE(placeholder->Enabled());

    field.SetText("");
    EXPECT_EQ(text->text, "");
    EXPECT_TRUE(placeholder->Enabled());
    // Three calls, two entries: setting "Mia" a second time changed nothing and raised nothing.
    EXPECT_EQ(changed, (std::vector<std::string>{"Mia", ""}));
}

TEST_F(InputFieldTest, TheCharacterLimitCountsCodePoints) {
    struct LimitCase {
        int limit;
        std::string given;
        std::string kept;
    };
    // A limit of 0 or below means no limit. The fifth text is five bytes but three code points, so
    // a limit of 2 keeps three bytes and never cuts a letter in half.
    const std::vector<LimitCase> cases{
        {0, "no limit at all", "no limit at all"},
        {-3, "none either", "none either"},
        {3, "abcdef", "abc"},
        {3, "abc", "abc"},
        {2, "\xC3\xA9t\xC3\xA9", "\xC3\xA9t"},             // two-byte letters count once
        {1, "\xF0\x9F\xA6\xB7 tooth", "\xF0\x9F\xA6\xB7"}, // four bytes, one code point
    };
    for (const LimitCase& c : cases) {
        // The limit is set first because SetText is where the text gets cut.
        field.characterLimit = c.limit;
        field.SetText(c.given);
        EXPECT_EQ(field.Text(), c.kept) << c.limit << " " << c.given;
        EXPECT_EQ(text->text, c.kept);
    }
}

TEST_F(InputFieldTest, EditingEndsOnceWithTheTextAndOnlyAnInteractableFieldFocuses) {
    field.SetText("Leo");
    field.DeactivateInputField();
    EXPECT_TRUE(ended.empty()) << "never focused";

    field.ActivateInputField();
    EXPECT_TRUE(field.isFocused);
    field.DeactivateInputField();
    // The second call finds the field already out of focus, so "Leo" must be reported once, not
    // twice.
    field.DeactivateInputField();
    EXPECT_FALSE(field.isFocused);
    EXPECT_EQ(ended, (std::vector<std::string>{"Leo"}));

    field.interactable = false;
    field.Select();
    EXPECT_FALSE(field.isFocused);
    field.interactable = true;
    object.SetActive(false);
    field.ActivateInputField();
    EXPECT_FALSE(field.isFocused) << "a hidden field";
    object.SetActive(true);
    field.Select();
    EXPECT_TRUE(field.isFocused);
}

} // namespace
