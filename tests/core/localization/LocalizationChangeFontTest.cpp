/*
 * Checks that LocalizationChangeFont swaps a text's font and size to suit the current language. A
 * LocalizedTextItem adds the swapper to its object when it first translates, and language changes
 * then lead to swap requests that are carried out during the engine's tick. The tests therefore
 * set a language, tick, and only then read the text. Sizes are worked out from the size the text
 * had at first, so repeated swaps do not add up.
 */
#include "core/localization/LocalizationChangeFont.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "LocalizationFixture.h"
#include "core/localization/LocalizedTextItem.h"
#include "engine/ui/Text.h"

namespace {

using Havlora::ELanguage;
using Havlora::LocalizationChangeFont;
using Havlora::LocalizedTextItem;

struct LocalizationChangeFontTest : test_support::LocalizationFixture {
    // A translated text in that font and size; its item adds the swapper when it first translates.
    engine::Text& MakeText(const std::string& name, std::shared_ptr<const engine::Font> font, int size,
                           bool resize) {
        engine::SceneObject& object = engine.CreateObject(name);
        auto& text = object.AddComponent<engine::Text>();
        text.font = std::move(font);
        text.fontSize = size;
        // ResizeFont is set after the item has been added, which is early enough because the item
        // translates and asks for its font only in a later tick.
        object.AddComponent<LocalizedTextItem>("hello").ResizeFont = resize;
        return text;
    }
    static std::string FontOf(const engine::Text& text) { return text.font ? text.font->Name() : "none"; }
};

TEST_F(LocalizationChangeFontTest, ChineseTakesTheChineseFaceScaledAndEveryVisitToChineseScalesAgain) {
    StartManager(ELanguage::ENG);
    engine::Text& text = MakeText("Title", fonts->LatinGame, 40, true);
    engine.Tick(0.1f);
    ASSERT_NE(text.Object().GetComponent<LocalizationChangeFont>(), nullptr);
    // The Latin face already suits English, so the first tick changes nothing and the Latin size
    // factor of 1.5 is not applied.
    EXPECT_EQ(FontOf(text), "LatinGame");

    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        SetLanguage(ELanguage::CHI);
        EXPECT_EQ(FontOf(text), "LatinGame"); // at the end of the frame, not at once
        engine.Tick(0.1f);
        EXPECT_EQ(FontOf(text), "ChineseGame");
        // 40 times 0.85 is 34. The second visit must give 34 again: scaling the scaled size would
        // give 28.
        EXPECT_EQ(text.fontSize, 34);

        SetLanguage(ELanguage::ENG);
        engine.Tick(0.1f);
        EXPECT_EQ(FontOf(text), "LatinGame");
        // Going back restores the first size. Applying the Latin factor of 1.5 to 40 would give
        // 60.
        EXPECT_EQ(text.fontSize, 40);
    }
}

TEST_F(LocalizationChangeFontTest, TheScaledSizeIsTruncatedAndSeveralRequestsScaleOnce) {
    StartManager(ELanguage::CHI);
    struct Case {
        float factor;
        int size;
        int expected;
    };
    // 25 times 0.9 is 22.5 and becomes 22, and 30 times 1.25 is 37.5 and becomes 37. The 0.7 case
    // depends on float arithmetic: 0.7f is slightly below 0.7, but its float product with 10
    // rounds to 7, whereas a double product would stay just below 7 and truncate to 6.
    for (const Case& c : {Case{0.9f, 25, 22}, Case{0.7f, 10, 7}, Case{0.85f, 40, 34}, Case{1.25f, 30, 37}}) {
        SCOPED_TRACE(c.factor);
        fonts->chineseSizeFactor = c.factor;
        engine::Text& text = MakeText("Title", fonts->LatinGame, c.size, true);
        auto& swapper = text.Object().AddComponent<LocalizationChangeFont>(); // one swap when enabled
        // This makes a second request before the tick. If each request scaled the current size, 25
        // at factor 0.9 would become 22 and then 19.
        swapper.ChangeFont();
        engine.Tick(0.1f); // and the item's own request when it starts
        EXPECT_EQ(FontOf(text), "ChineseGame");
        EXPECT_EQ(text.fontSize, c.expected);
        EXPECT_EQ(swapper.OriginalSize(), c.size);
    }
}

TEST_F(LocalizationChangeFontTest, TextsAlreadyRightOrInUnknownFontsKeepTheirFontAndSize) {
    StartManager(ELanguage::FRA);
    engine::Text& latin = MakeText("Latin", fonts->LatinOnBoarding, 30, true);
    engine::Text& comic = MakeText("Comic", std::make_shared<const engine::Font>("Comic"), 30, true);
    // The Chinese bold factor is 0.7, so a resize would turn 30 into 21. Keeping 30 below shows
    // that ResizeFont governs the size while the face is still swapped.
    engine::Text& unsized = MakeText("Unsized", fonts->LatinOnBoardingBold, 30, false);
    engine.Tick(0.1f);
    EXPECT_EQ(FontOf(latin), "LatinOnBoarding");
    EXPECT_EQ(latin.fontSize, 30);

    SetLanguage(ELanguage::CHI);
    engine.Tick(0.1f);
    EXPECT_EQ(FontOf(latin), "ChineseOnBoarding");
    EXPECT_EQ(latin.fontSize, 30); // factor 1
    EXPECT_EQ(FontOf(comic), "Comic");
    EXPECT_EQ(comic.fontSize, 30);
    EXPECT_EQ(FontOf(unsized), "ChineseOnBoardingBold");
    EXPECT_EQ(unsized.fontSize, 30); // not asked to resize
}

TEST_F(LocalizationChangeFontTest, ARequestIsDroppedWhenTheSwapperIsDisabledOrItsObjectInactive) {
    StartManager(ELanguage::ENG);
    engine::Text& text = MakeText("Title", fonts->LatinGame, 40, true);
    engine.Tick(0.1f);
    auto& swapper = *text.Object().GetComponent<LocalizationChangeFont>();

    SetLanguage(ELanguage::CHI);
    // The language change has already asked for a swap, so disabling now must cancel a request
    // that is waiting, not merely refuse new ones.
    swapper.SetEnabled(false);
    engine.Tick(0.1f);
    EXPECT_EQ(FontOf(text), "LatinGame");

    swapper.SetEnabled(true); // enabling asks again
    engine.Tick(0.1f);
    EXPECT_EQ(FontOf(text), "ChineseGame");

    text.Object().SetActive(false);
    SetLanguage(ELanguage::ENG);
    swapper.ChangeFont();
    // On an inactive object ChangeFont must not start a routine at all, so the count is read
    // before the tick.
    EXPECT_EQ(engine.Routines().Count(), 0u);
    engine.Tick(0.1f);
    EXPECT_EQ(FontOf(text), "ChineseGame");
    // Activating the object makes the request that was refused while it was inactive, so the text
    // catches up with the change to ENG.
    text.Object().SetActive(true);
    engine.Tick(0.1f);
    EXPECT_EQ(FontOf(text), "LatinGame");
    EXPECT_EQ(text.fontSize, 40);
}

TEST_F(LocalizationChangeFontTest, ItNeedsATextAndATextItemAndTheManagersFonts) {
    StartManager(ELanguage::CHI);
    engine::SceneObject& bare = engine.CreateObject("Bare");
    EXPECT_THROW(bare.AddComponent<LocalizationChangeFont>(), std::logic_error);
    // With a Text in place the second attempt still throws, which isolates the missing
    // LocalizedTextItem as the cause.
    bare.AddComponent<engine::Text>();
    EXPECT_THROW(bare.AddComponent<LocalizationChangeFont>(), std::logic_error);

    std::vector<std::string> errors;
    auto reports = engine.onReport.Connect([&](engine::Severity severity, const std::string& report) {
        if (severity == engine::Severity::Error) {
            errors.push_back(report);
        }
    });
    // The manager runs in Chinese, so the Latin text needs a swap and the missing font table is
    // noticed. The failure arrives as an error report during the tick, not as an exception in the
    // test, and the text keeps its font.
    Havlora::LanguageManager::Instance()->SetFontTable(nullptr);
    engine::Text& text = MakeText("Title", fonts->LatinGame, 40, true);
    engine.Tick(0.1f);
    EXPECT_EQ(FontOf(text), "LatinGame");
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("the language manager has no font configuration"), std::string::npos)
        << errors.front();
}

} // namespace
