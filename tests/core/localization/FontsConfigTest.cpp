/*
 * Checks how a font is exchanged for its counterpart in the Latin or Chinese family, along with
 * the size factor and line spacing that go with it. Fonts are looked up by name, and no result
 * means that the text can keep its font. The later tests read configurations from JSON, where a
 * fault gives a reason as text; Load then adds the file name, logs the line and returns null.
 */
#include "core/localization/FontsConfig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "LocalizationFixture.h"
#include "engine/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Font.h"
#include "support/ConsoleLog.h"
#include "support/TempFolder.h"

namespace {

using engine::Font;
using Havlora::ELanguage;
using Havlora::FontsConfig;

TEST(FontsConfigTest, EachFontTurnsIntoItsCounterpartOfTheFamilyTheLanguageNeeds) {
    const auto fonts = test_support::NamedFonts();
    struct Case {
        const char* font;
        ELanguage language;
        const char* expected; // none: no counterpart
        // This factor and the spacing below are compared only when a counterpart is expected, so
        // the rows without one hold zeros.
        float sizeFactor;
        float lineSpacing;
    };
    // CHI asks for the Chinese family, and the other languages listed, NONE included, ask for the
    // Latin one. The factors belong to the font being switched to and are not inverses: LatinGame
    // to ChineseGame gives 0.85, while the way back gives 1.5.
    const Case cases[] = {
        {"LatinGame", ELanguage::CHI, "ChineseGame", 0.85f, 1.2f},
        {"LatinOnBoarding", ELanguage::CHI, "ChineseOnBoarding", 1, 1},
        {"LatinOnBoardingMedium", ELanguage::CHI, "ChineseOnBoardingMedium", 1, 1},
        {"LatinOnBoardingBold", ELanguage::CHI, "ChineseOnBoardingBold", 0.7f, 1.3f},
        {"LatinOnBoardingSemiBold", ELanguage::CHI, "ChineseOnBoardingSemiBold", 1, 1},
        {"ChineseGame", ELanguage::ENG, "LatinGame", 1.5f, 1},
        {"ChineseOnBoardingBold", ELanguage::FRA, "LatinOnBoardingBold", 1, 1},
        {"ChineseOnBoardingSemiBold", ELanguage::NONE, "LatinOnBoardingSemiBold", 1, 1},
        // Already of the needed family, or unknown to the configuration.
        {"ChineseGame", ELanguage::CHI, nullptr, 0, 0},
        {"LatinGame", ELanguage::FRA, nullptr, 0, 0},
        {"Comic", ELanguage::CHI, nullptr, 0, 0},
        {"Comic", ELanguage::ENG, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.font) + " " + Havlora::LanguageRowName(c.language));
        // A font asset of its own: fonts are matched by name.
        const Font current(c.font);
        const auto style = fonts->GetFontStyle(&current, c.language);
        if (c.expected == nullptr) {
            EXPECT_FALSE(style.has_value());
            continue;
        }
        ASSERT_TRUE(style.has_value());
        EXPECT_EQ(style->font->Name(), c.expected);
        EXPECT_FLOAT_EQ(style->sizeFactor, c.sizeFactor);
        EXPECT_FLOAT_EQ(style->lineSpacing, c.lineSpacing);
    }
    // A null current font is an ordinary case with no counterpart, not an error.
    EXPECT_FALSE(fonts->GetFontStyle(nullptr, ELanguage::CHI).has_value());
}

TEST(FontsConfigTest, AFontLeftUnsetIsMisuse) {
    auto fonts = test_support::NamedFonts();
    fonts->LatinOnBoardingMedium = nullptr;
    const Font current("Comic");
    // The lookup throws although the font asked about is not the unset one: an incomplete
    // configuration is not passed off as a missing counterpart.
    EXPECT_THROW(fonts->GetFontStyle(&current, ELanguage::CHI), std::logic_error);
}

TEST(FontsConfigTest, TheAppsConfigurationPairsTenDistinctFonts) {
    engine::Engine engine;
    test_support::ConsoleLog log(engine);
    const auto fonts = FontsConfig::Load(engine.Assets(), FontsConfig::appConfigPath);
    ASSERT_NE(fonts, nullptr);
    EXPECT_TRUE(log.Errors().empty());
    const std::vector<FontsConfig::FontPtr> latin = {fonts->LatinGame, fonts->LatinOnBoarding,
                                                     fonts->LatinOnBoardingMedium, fonts->LatinOnBoardingBold,
                                                     fonts->LatinOnBoardingSemiBold};
    std::set<std::string> names;
    for (const auto& font : latin) {
        const auto chinese = fonts->GetFontStyle(font.get(), ELanguage::CHI);
        ASSERT_TRUE(chinese.has_value()) << font->Name();
        const auto back = fonts->GetFontStyle(chinese->font.get(), ELanguage::ENG);
        ASSERT_TRUE(back.has_value());
        // Going to Chinese and back must return the very same font object, since this compares the
        // pointers and not the names.
        EXPECT_EQ(back->font, font);
        names.insert({font->Name(), chinese->font->Name()});
    }
    // Five pairs give ten names only if none repeats. A shared name would make a lookup by name
    // ambiguous.
    EXPECT_EQ(names.size(), 10u);
    EXPECT_FLOAT_EQ(fonts->chineseSizeFactor, 0.85f);
}

TEST(FontsConfigTest, ABadConfigurationIsReportedWithItsReasonAndDropped) {
    const std::string font = R"({"name": "F"})";
    // Nine of the ten fonts, with the object left open after a trailing comma, so whatever is
    // appended must start with a further member. They all share the name F, which reading accepts.
    std::string complete = "{";
    for (const char* key : {"ChineseGame", "ChineseOnBoarding", "ChineseOnBoardingMedium",
                            "ChineseOnBoardingBold", "ChineseOnBoardingSemiBold", "LatinGame",
                            "LatinOnBoarding", "LatinOnBoardingMedium", "LatinOnBoardingBold"}) {
        complete += std::string("\"") + key + "\": " + font + ", ";
    }
    // Adds the last members and closes the object; each case supplies its own version of the one
    // font still absent.
    const auto with = [&](const std::string& rest) { return complete + rest + "}"; };
    const std::string semiBold = R"("LatinOnBoardingSemiBold": {"name": "S"})";

    const auto read = FontsConfig::FromJson(with(semiBold + R"(, "latinSizeFactor": 0.5)"));
    ASSERT_TRUE(read.has_value()) << read.error();
    EXPECT_FLOAT_EQ(read->latinSizeFactor, 0.5f);
    // Fields left out take defaults, 1 for the line spacing and the standard glyph width for the
    // font.
    EXPECT_FLOAT_EQ(read->latinLineSpacing, 1);
    EXPECT_FLOAT_EQ(read->LatinGame->GlyphWidth(), Font::defaultGlyphWidth);

    // Each text has one fault, paired with its expected reason. The factor 1e300 is a valid JSON
    // number but exceeds the largest float, about 3.4e38, so it is rejected in the same way as
    // zero or a string.
    const std::pair<std::string, std::string> bad[] = {
        {with(R"("x": 1)"), "LatinOnBoardingSemiBold: expected a font object"},
        {with(R"("LatinOnBoardingSemiBold": "S")"), "LatinOnBoardingSemiBold: expected a font object"},
        {with(R"("LatinOnBoardingSemiBold": {"glyphWidth": 1})"),
         "LatinOnBoardingSemiBold: a font needs a name"},
        {with(R"("LatinOnBoardingSemiBold": {"name": "S", "lineHeight": -1})"),
         "LatinOnBoardingSemiBold: font metrics must be positive"},
        {with(R"("LatinOnBoardingSemiBold": {"name": 3})"), ""},
        {with(semiBold + R"(, "chineseSizeFactor": 0)"), "chineseSizeFactor: expected a positive number"},
        {with(semiBold + R"(, "latinLineSpacing": "1")"), "latinLineSpacing: expected a positive number"},
        {with(semiBold + R"(, "latinSizeFactor": 1e300)"), "latinSizeFactor: expected a positive number"},
        {"[1]", "JSON text is not an object"},
        {"{", "not valid JSON"},
    };
    for (const auto& [text, reason] : bad) {
        SCOPED_TRACE(text);
        const auto config = FontsConfig::FromJson(text);
        ASSERT_FALSE(config.has_value());
        // An empty reason means that reading must fail but the wording is left open.
        if (!reason.empty()) {
            EXPECT_EQ(config.error(), reason);
        }
    }

    engine::Engine engine;
    test_support::ConsoleLog log(engine);
    test_support::TempFolder folder;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(folder.Path() / "Fonts.json") << with(R"("x": 1)");
    EXPECT_EQ(FontsConfig::Load(engine::Resources(folder.Path()), "Fonts.json"), nullptr);
    EXPECT_EQ(FontsConfig::Load(engine.Assets(), "config/Missing.json"), nullptr);
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{
                  "FontsConfig : cannot read Fonts.json: LatinOnBoardingSemiBold: expected a font object",
                  "FontsConfig : cannot read config/Missing.json: No such file or directory"}));
}

} // namespace
