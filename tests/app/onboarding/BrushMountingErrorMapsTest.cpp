/*
 * Checks the two lookups that turn a brush mounting state into a text key or a picture, from
 * hand-filled maps, from the shipped files and from JSON given in the test. A failed lookup
 * returns an empty result and logs an error, so the tests compare the log as well as the values.
 * The shipped keys are also looked up in the app's text table, which ties the maps to the
 * translations.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/onboarding/BrushMountingErrorSpriteMap.h"
#include "app/onboarding/BrushMountingErrorTranslationMap.h"
#include "core/localization/LocalizationTextTable.h"
#include "engine/Engine.h"
#include "support/ConsoleLog.h"

namespace {

using TovixApp::BrushMountingErrorSpriteMap;
using TovixApp::BrushMountingErrorTranslationMap;
using TovixApp::BrushMountingState;

struct BrushMountingErrorMapsTest : ::testing::Test {
    // Declared before the log, which is built on it; the reverse order would hand the log an
    // engine not yet constructed.
    engine::Engine engine;
    test_support::ConsoleLog log{engine};
};

TEST_F(BrushMountingErrorMapsTest, AStateWithoutAnEntryIsLoggedAndFallsBackOnlyWhenAsked) {
    BrushMountingErrorTranslationMap texts;
    texts.map.Add(BrushMountingState::PoorMounting, "poor");
    texts.map.Add(BrushMountingState::Unknown, "unknown");
    BrushMountingErrorSpriteMap pictures;
    pictures.map.Add(BrushMountingState::PoorMounting, std::make_shared<const engine::Sprite>("poor.png"));

    EXPECT_EQ(texts.GetErrorTranslationKeys(BrushMountingState::PoorMounting), "poor");
    EXPECT_EQ(pictures.GetErrorTranslationKeys(BrushMountingState::PoorMounting)->Name(), "poor.png");
    EXPECT_TRUE(log.Errors().empty());

    // Without a fallback argument a missing text gives nullopt, even though the map has an entry
    // for Unknown.
    EXPECT_EQ(texts.GetErrorTranslationKeys(BrushMountingState::OnlyPlugged), std::nullopt);
    EXPECT_EQ(texts.GetErrorTranslationKeys(BrushMountingState::OnlyPlugged, BrushMountingState::Unknown),
              "unknown");
    EXPECT_EQ(pictures.GetErrorTranslationKeys(BrushMountingState::OnlyPlugged), nullptr);
    // With Unknown gone the fallback finds nothing either, so the result is nullopt again.
    texts.map.Remove(BrushMountingState::Unknown);
    EXPECT_EQ(texts.GetErrorTranslationKeys(BrushMountingState::BrushFacesDown, BrushMountingState::Unknown),
              std::nullopt);
    // One line per failed lookup, naming the state asked for: the second is logged although the
    // fallback supplied a text, and the last does not mention the missing Unknown.
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                                "No translation for brush mounting state 'OnlyPlugged'",
                                "No translation for brush mounting state 'OnlyPlugged'",
                                "No sprite for brush mounting state 'OnlyPlugged'",
                                "No translation for brush mounting state 'BrushFacesDown'",
                            }));
}

TEST_F(BrushMountingErrorMapsTest, TheShippedMapsCoverEveryBadStateWithATranslatedText) {
    const auto texts = BrushMountingErrorTranslationMap::Load(engine.Assets());
    const auto pictures = BrushMountingErrorSpriteMap::Load(engine.Assets());
    Havlora::LocalizationTextTable table;
    ASSERT_TRUE(table.LoadFromResources(engine.Assets(), Havlora::LocalizationTextTable::appTablePath));
    // Good is left out because it is not an error and needs neither text nor picture.
    for (const auto state : {BrushMountingState::OnlyPlugged, BrushMountingState::PoorMounting,
                             BrushMountingState::BrushFacesDown, BrushMountingState::Unknown}) {
        SCOPED_TRACE(TovixApp::NameOf(state));
        const auto key = texts->GetErrorTranslationKeys(state);
        ASSERT_TRUE(key);
        for (const auto language : {Havlora::ELanguage::ENG, Havlora::ELanguage::FRA}) {
            // The table answers a failed lookup with one of two marker texts, so a usable
            // translation must differ from both.
            EXPECT_NE(table.Get(*key, language), Havlora::LocalizationTextTable::invalidId);
            EXPECT_NE(table.Get(*key, language), Havlora::LocalizationTextTable::invalidTrad);
        }
        EXPECT_NE(pictures->GetErrorTranslationKeys(state), nullptr);
    }
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(BrushMountingErrorMapsTest, MapsThatDoNotPairKnownStatesWithValuesAreRefused) {
    // Keys may be numbers or names, even mixed in one list, and pair with values by position: 2 is
    // PoorMounting and takes "a".
    const auto read =
        BrushMountingErrorTranslationMap::Read(R"({"_Keys": [2, "Unknown"], "_Values": ["a", "b"]})");
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read->map[BrushMountingState::PoorMounting], "a");
    // In order: more keys than values, no value list, an unknown name, a number without a state, a
    // value that is not text, and JSON that is not an object. Both maps must refuse each of them.
    for (const char* bad :
         {R"({"_Keys": ["Good", "Unknown"], "_Values": ["a"]})", R"({"_Keys": ["Good"]})",
          R"({"_Keys": ["Tilted"], "_Values": ["a"]})", R"({"_Keys": [9], "_Values": ["a"]})",
          R"({"_Keys": ["Good"], "_Values": [3]})", "null"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(BrushMountingErrorTranslationMap::Read(bad));
        EXPECT_FALSE(BrushMountingErrorSpriteMap::Read(bad));
    }
    // A file that cannot be read still yields a map, only an empty one, so callers can use the
    // pointer; the failure shows up as one logged error.
    const auto missing = BrushMountingErrorSpriteMap::Load(engine.Assets(), "config/onboarding/None.json");
    EXPECT_EQ(missing->map.Count(), 0);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("Brush mounting error pictures config/onboarding/None.json not read"),
              std::string::npos);
}

} // namespace
