/*
 * Checks playback of an audio source by stepping an engine and reading the source's position and
 * audible volume; no sound output is involved. A source starts by Play or on becoming enabled,
 * moves with real time even while the game's time stands still, and stops at the end of its clip,
 * on disabling or on a change of clip. The volume tests combine its own volume, its mute flag and
 * the decibels of a mixer group.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;

// The clips last 1 s and 0.5 s. Steps of 0.25 s and 0.5 s are exact in binary, so sums reach a
// clip's end without rounding error.
struct AudioSourceTest : ::testing::Test {
    engine::Engine engine;
    std::shared_ptr<const AudioClip> jingle = std::make_shared<AudioClip>("jingle", 1.0f);
    std::shared_ptr<const AudioClip> voice = std::make_shared<AudioClip>("voice", 0.5f);
    engine::SceneObject& object = engine.CreateObject("Audio - Music");
};

TEST_F(AudioSourceTest, PlaybackMovesWithUnscaledTimeAndStopsAtTheEndUnlessLooped) {
    auto& source = object.AddComponent<AudioSource>();
    source.SetClip(jingle);
    // Setting a clip does not start it, even on an enabled source.
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    engine.SetTimeScale(0); // a paused game
    engine.Run(3, 0.25f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.PlaybackTime(), 0.75f);
    // The fourth step reaches 1.0 s, the clip's length: playback ends and the position goes back
    // to 0.
    engine.Tick(0.25f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.PlaybackTime(), 0);

    source.loop = true;
    source.Play();
    // Six steps make 1.5 s; looped over a 1 s clip that leaves 0.5 s.
    engine.Run(6, 0.25f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.PlaybackTime(), 0.5f);
}

TEST_F(AudioSourceTest, ASourcePlaysOnAwakeAndStopsWhenDisabled) {
    auto& source = object.AddComponent<AudioSource>(jingle);
    // A source added with its clip plays at once, before any frame has run.
    EXPECT_TRUE(source.IsPlaying());
    engine.Tick(0.5f);
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying());
    source.SetEnabled(true);
    EXPECT_TRUE(source.IsPlaying());
    // Enabling starts from the beginning and does not resume at the 0.5 s reached before.
    EXPECT_FLOAT_EQ(source.PlaybackTime(), 0);
    object.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());

    // Added without a clip, so nothing can start before playOnAwake is cleared. Disabling and
    // enabling then offers the start that must not happen.
    auto& quiet = engine.CreateObject("quiet").AddComponent<AudioSource>();
    quiet.playOnAwake = false;
    quiet.SetClip(jingle);
    quiet.SetEnabled(false);
    quiet.SetEnabled(true);
    EXPECT_FALSE(quiet.IsPlaying());
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrOnADisabledSourceWhichIsReported) {
    std::vector<std::string> warnings;
    auto subscription = engine.onReport.Connect([&](engine::Severity severity, const std::string& text) {
        if (severity == engine::Severity::Warning) {
            warnings.push_back(text);
        }
    });
    auto& source = object.AddComponent<AudioSource>();
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    // Playing without a clip is a quiet no-op; it is the disabled source below that gets a
    // warning, which names its object.
    EXPECT_TRUE(warnings.empty());

    source.SetClip(jingle);
    source.SetEnabled(false);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_NE(warnings[0].find("Audio - Music"), std::string::npos) << warnings[0];
}

TEST_F(AudioSourceTest, ANewClipStopsPlaybackAndTheSameClipDoesNot) {
    auto& source = object.AddComponent<AudioSource>(jingle);
    engine.Tick(0.25f);
    // Setting the clip that is already there changes nothing: playback goes on at 0.25 s.
    source.SetClip(jingle);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.PlaybackTime(), 0.25f);
    source.SetClip(voice);
    EXPECT_FALSE(source.IsPlaying());
    // Null is allowed and takes the clip away, so Play has nothing to start.
    source.SetClip(nullptr);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, TheAudibleVolumeFollowsMuteVolumeAndTheOutputGroups) {
    auto mixer = std::make_shared<engine::AudioMixer>("Main");
    mixer->ExposeParameter("masterVol", 0);
    mixer->ExposeParameter("musicVol", 0);
    mixer->AddGroup("Master", "masterVol");
    mixer->AddGroup("Music", "musicVol", "Master");

    auto& source = object.AddComponent<AudioSource>(jingle);
    source.loop = true;
    source.volume = 0.5f;
    EXPECT_FLOAT_EQ(source.AudibleVolume(), 0.5f); // straight to the speakers
    source.outputAudioMixerGroup = mixer->FindGroup("Music");
    EXPECT_FLOAT_EQ(source.AudibleVolume(), 0.5f);
    // Reaches the source through Music's parent: -20 dB is a factor of 0.1, and 0.5 * 0.1 = 0.05.
    // With -60 on Music as well the sum is -80 dB, a factor of 0.0001.
    mixer->SetFloat("masterVol", -20);
    EXPECT_FLOAT_EQ(source.AudibleVolume(), 0.05f);
    mixer->SetFloat("musicVol", -60);
    EXPECT_FLOAT_EQ(source.AudibleVolume(), 0.5f * 1e-4f);

    mixer->SetFloat("masterVol", 0);
    mixer->SetFloat("musicVol", 0);
    // With the groups back at 0 dB, a volume of 3 is limited to 1.
    source.volume = 3;
    EXPECT_FLOAT_EQ(source.AudibleVolume(), 1);
    source.mute = true;
    EXPECT_FLOAT_EQ(source.AudibleVolume(), 0);
    source.mute = false;
    // Volume is still 3 and mute is off, so the 0 comes from the source not playing.
    source.Stop();
    EXPECT_FLOAT_EQ(source.AudibleVolume(), 0);
}

TEST(AudioClipTest, ALengthThatIsNotATimeRaises) {
    // Zero is a valid length; negative and infinite ones are refused.
    EXPECT_NO_THROW(AudioClip("empty", 0));
    EXPECT_THROW(AudioClip("back", -1), std::invalid_argument);
    EXPECT_THROW(AudioClip("never", std::numeric_limits<float>::infinity()), std::invalid_argument);
}

} // namespace
