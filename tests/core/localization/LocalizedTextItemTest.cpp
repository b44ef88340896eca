/*
 * Follows one text item from its start through language changes, checking the words and also the
 * layout, font and size that go with Chinese. Words and layout change as soon as the language
 * does, while the font and size are left to a separate LocalizationChangeFont component and are
 * read after a further tick. The original look is what the text had when the item started, so
 * tests set it before the first tick.
 */
#include "core/localization/LocalizedTextItem.h"

#include <gtest/gtest.h>

#include <string>

#include "LocalizationFixture.h"
#include "core/localization/LocalizationChangeFont.h"
#include "engine/ui/Text.h"

namespace {

using Havlora::ELanguage;
using Havlora::LocalizationChangeFont;
using Havlora::LocalizedTextItem;

struct LocalizedTextItemTest : test_support::LocalizationFixture {
    engine::SceneObject& object = engine.CreateObject("Title");
    engine::Text& text = object.AddComponent<engine::Text>("editor");
    LocalizedTextItem& item = object.AddComponent<LocalizedTextItem>("hello");
};

TEST_F(LocalizedTextItemTest, TheTextFollowsEveryLanguageChange) {
    StartManager(ELanguage::FRA);
    engine.Tick(0.1f);
    EXPECT_EQ(text.text, "Bonjour");
    SetLanguage(ELanguage::ENG);
    EXPECT_EQ(text.text, "Hello");
    SetLanguage(ELanguage::SPA);
    // The table has no SPA column, and text does not fall back to English as audio does; the
    // marker is displayed instead.
    EXPECT_EQ(text.text, "INVALID_LANG");
}

TEST_F(LocalizedTextItemTest, OnePairOfEnclosingQuotesIsStrippedWhenAsked) {
    StartManager(ELanguage::FRA);
    // The three texts are the FRA, ENG and CHI cells: a full pair of quotes, an opening quote
    // alone, and a single quote that is both first and last character. The last one must not be
    // mistaken for a pair.
    AddText("quoted", {"\"Hi\"", "\"Hi", "\""});
    item.SetID("quoted");
    struct Case {
        bool ignoreQuotes;
        ELanguage language;
        const char* expected;
    };
    // The first two cases read the same French cell, so only the flag separates Hi from the quoted
    // form.
    for (const Case& c : {Case{true, ELanguage::FRA, "Hi"}, Case{false, ELanguage::FRA, "\"Hi\""},
                          Case{true, ELanguage::ENG, "\"Hi"}, Case{true, ELanguage::CHI, "\""}}) {
        SCOPED_TRACE(c.expected);
        item.ignoreQuotes = c.ignoreQuotes;
        SetLanguage(c.language);
        EXPECT_EQ(item.LocalizationValue(), c.expected);
    }
}

TEST_F(LocalizedTextItemTest, ChineseTakesItsLayoutFontAndSizeAndOtherLanguagesGetTheOriginalsBack) {
    StartManager(ELanguage::ENG);
    // These values are the originals that the return to ENG must restore, so they are set before
    // the tick that starts the item.
    text.lineSpacing = 1.3f;
    text.bestFit = true;
    text.font = fonts->LatinOnBoardingBold;
    text.fontSize = 30;
    item.ResizeFont = true;
    engine.Tick(0.1f);
    EXPECT_EQ(text.text, "Hello");

    SetLanguage(ELanguage::CHI);
    EXPECT_EQ(text.text, "Ni hao");
    EXPECT_FALSE(text.bestFit);
    // The text's own spacing, not the font configuration's 1.3 for that face.
    EXPECT_FLOAT_EQ(text.lineSpacing, 1.1f);
    engine.Tick(0.1f);
    EXPECT_EQ(text.font->Name(), "ChineseOnBoardingBold");
    // With ResizeFont set, the size drops from 30 to 21, seven tenths of the original.
    EXPECT_EQ(text.fontSize, 21);

    SetLanguage(ELanguage::ENG);
    EXPECT_TRUE(text.bestFit);
    EXPECT_FLOAT_EQ(text.lineSpacing, 1.3f);
    engine.Tick(0.1f);
    EXPECT_EQ(text.font->Name(), "LatinOnBoardingBold");
    // The result is exactly 30 because the size goes back to the original instead of being scaled
    // up from 21.
    EXPECT_EQ(text.fontSize, 30);
}

TEST_F(LocalizedTextItemTest, AReadOfTheValueLeavesTheTextButSchedulesTheFontCheck) {
    StartManager(ELanguage::CHI);
    text.font = fonts->LatinGame;
    // Turns off the translation at start, so the first tick neither writes the text nor adds a
    // font component.
    item.localizeInStart = false;
    engine.Tick(0.1f);
    EXPECT_EQ(text.text, "editor");
    EXPECT_EQ(object.GetComponent<LocalizationChangeFont>(), nullptr);

    EXPECT_EQ(item.LocalizationValue(), "Ni hao");
    EXPECT_EQ(text.text, "editor");
    // The read has a side effect: it attaches the component that swaps LatinGame for ChineseGame
    // on the next tick, even though the words stay untouched.
    ASSERT_NE(object.GetComponent<LocalizationChangeFont>(), nullptr);
    engine.Tick(0.1f);
    EXPECT_EQ(text.font->Name(), "ChineseGame");
    EXPECT_EQ(object.GetComponents<LocalizationChangeFont>().size(), 1u); // reused, not added again
    item.LocalizationValue();
    EXPECT_EQ(object.GetComponents<LocalizationChangeFont>().size(), 1u);
}

} // namespace
