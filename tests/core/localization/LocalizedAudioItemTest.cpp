/*
 * Runs a localized audio item on an object with an audio source and checks which clip the source
 * holds and whether it plays. The first tick starts the item, which needs a language manager by
 * then; later language or identifier changes reach the source without another tick.
 */
#include "core/localization/LocalizedAudioItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LocalizationFixture.h"
#include "engine/audio/AudioSource.h"

namespace {

using Havlora::ELanguage;
using Havlora::LocalizedAudioItem;

struct LocalizedAudioItemTest : test_support::LocalizationFixture {
    // References are initialised in declaration order, so the object exists before its components
    // and the source is attached before the item that uses it.
    engine::SceneObject& object = engine.CreateObject("Voice");
    engine::AudioSource& source = object.AddComponent<engine::AudioSource>();
    LocalizedAudioItem& item = object.AddComponent<LocalizedAudioItem>("voice");
};

TEST_F(LocalizedAudioItemTest, TheClipPlaysAtStartAndLaterChangesOnlySwapIt) {
    StartManager(ELanguage::FRA);
    engine.Tick(0.1f);
    EXPECT_EQ(source.Clip(), voiceFr);
    EXPECT_TRUE(source.IsPlaying());

    SetLanguage(ELanguage::SPA); // the table falls back to ENG
    EXPECT_EQ(source.Clip(), voiceEn);
    EXPECT_FALSE(source.IsPlaying());
    // The audio table has no such identifier and gives a null clip, which replaces the old one
    // instead of leaving it in place.
    item.SetID("nope");
    EXPECT_EQ(source.Clip(), nullptr);
}

// StartManager is left out on purpose. The failure does not escape from Tick; it arrives through
// the engine's report signal, which is why the test listens there.
TEST_F(LocalizedAudioItemTest, WithoutAManagerTheStartFailsAndIsReported) {
    std::vector<std::string> errors;
    auto reports = engine.onReport.Connect([&](engine::Severity severity, const std::string& report) {
        if (severity == engine::Severity::Error) {
            errors.push_back(report);
        }
    });
    engine.Tick(0.1f);
    // This has to stop the test on a mismatch, since front() on an empty vector is undefined.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("needs a language manager with an audio table"), std::string::npos)
        << errors.front();
    EXPECT_FALSE(source.IsPlaying());
}

} // namespace
