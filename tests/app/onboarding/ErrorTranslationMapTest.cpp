/*
 * Checks how the popup texts for connection errors are read. Read turns JSON text with parallel
 * lists of keys and values into a map or a reason for refusal; Load takes an asset, and when that
 * cannot be read it logs an error and gives an empty map. The two named assets are also checked
 * for gaps.
 */
#include "app/onboarding/ErrorTranslationMap.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "support/ConsoleLog.h"

namespace {

using Havlora::ConnectionErrorID;
using TovixApp::ErrorPopupTranslationKeys;
using TovixApp::ErrorTranslationMap;

TEST(ErrorTranslationMapTest, BothAssetsHaveARowForEveryCode) {
    engine::Engine engine;
    test_support::ConsoleLog log(engine);
    for (const char* asset : {ErrorTranslationMap::DefaultAsset, ErrorTranslationMap::ChinaAsset}) {
        SCOPED_TRACE(asset);
        const auto map = ErrorTranslationMap::Load(engine.Assets(), asset);
        for (const auto code :
             {ConnectionErrorID::NoError, ConnectionErrorID::AccountIsNotValid,
              ConnectionErrorID::WrongOrMissingPassword, ConnectionErrorID::NoAccountRegistered,
              ConnectionErrorID::EmailAlreadyExists, ConnectionErrorID::SMSAccountAlreadyExists,
              ConnectionErrorID::AccountDoesntHaveParentalConsent, ConnectionErrorID::UnknownError}) {
            // ASSERT, because the lookups below only make sense for a key that is there.
            ASSERT_TRUE(map->ContainsKey(code)) << Havlora::ToString(code);
            EXPECT_FALSE((*map)[code].Title.empty());
            EXPECT_FALSE((*map)[code].FirstButtonKey.empty());
        }
    }
    EXPECT_TRUE(log.Errors().empty());
}

TEST(ErrorTranslationMapTest, ReadsKeysByNameOrNumber) {
    // Keys and values pair by position, and a key may be a name or the number of its code:
    // 2147483647 reads as UnknownError. The second row gives only a Title and is still accepted.
    const auto map = ErrorTranslationMap::Read(
        R"({"_Keys": ["EmailAlreadyExists", 2147483647],
            "_Values": [{"Title": "t", "ContentKey": "c", "FirstButtonKey": "f", "SecondButtonKey": "s"},
                        {"Title": "u"}]})");
    ASSERT_TRUE(map) << map.error();
    ASSERT_EQ(map->Count(), 2);
    EXPECT_EQ((*map)[ConnectionErrorID::EmailAlreadyExists], (ErrorPopupTranslationKeys{"t", "c", "f", "s"}));
    EXPECT_EQ((*map)[ConnectionErrorID::UnknownError], (ErrorPopupTranslationKeys{"u", "", "", ""}));
}

TEST(ErrorTranslationMapTest, RefusesWhatIsNotAMapOfKnownCodes) {
    struct Case {
        const char* text;
        const char* reasonHas;
    };
    // The numbers 1e40 and 9999999999 do not fit in 32 bits, so they must be refused before any
    // narrowing could turn them into some other code.
    for (const Case& bad : {
             Case{R"({"_Keys": [4, 25], "_Values": [{}]})", "2 keys for 1 values"},
             Case{R"({"_Values": [{}]})", "missing"},
             Case{R"({"_Keys": [99], "_Values": [{}]})", "not an error code: 99"},
             Case{R"({"_Keys": ["Nope"], "_Values": [{}]})", "not an error code"},
             Case{R"({"_Keys": [1e40], "_Values": [{}]})", "not an error code"},
             Case{R"({"_Keys": [9999999999], "_Values": [{}]})", "not an error code"},
             Case{R"({"_Keys": {}, "_Values": []})", "expected an array"},
             Case{R"({"_Keys": [4], "_Values": [{"Title": 3}]})", "Title"},
             Case{R"([1, 2])", "not an object"},
             Case{"{", ""},
         }) {
        SCOPED_TRACE(bad.text);
        const auto map = ErrorTranslationMap::Read(bad.text);
        // The reason is read only after this, since a map that was accepted has none to give.
        ASSERT_FALSE(map);
        EXPECT_NE(map.error().find(bad.reasonHas), std::string::npos) << map.error();
    }
}

TEST(ErrorTranslationMapTest, AnUnreadableAssetIsLoggedAndReadsEmpty) {
    engine::Engine engine;
    test_support::ConsoleLog log(engine);
    const auto map = ErrorTranslationMap::Load(engine.Assets(), "config/onboarding/Missing.json");
    // The caller gets a map it can query even when the asset is missing; the log alone tells of
    // it.
    EXPECT_EQ(map->Count(), 0);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("config/onboarding/Missing.json"), std::string::npos);
}

} // namespace
