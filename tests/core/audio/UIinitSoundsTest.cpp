/*
 * Starts UIinitSounds in an engine over an in-memory settings store and checks what ends up in the
 * store and in the mixer. A start means adding the component and ticking once; after that
 * SoundSettings changes mixer and store together. AppStart copies the settings out of its engine
 * when it is destroyed, so a restart is a closed scope followed by a second AppStart on the same
 * store. The stored music default decides whether a start sets everything up anew or keeps what it
 * finds. The last tests cut that set-up short or leave levels out of the mixer.
 */
#include "core/audio/UIinitSounds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/audio/AudioMixerConstants.h"
#include "core/audio/SoundSettings.h"
#include "engine/Engine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/settings/MemorySettingsStore.h"
#include "support/ConsoleLog.h"

namespace {

using TovixCore::AudioMixerConstants;
using TovixCore::SoundSettings;
using TovixCore::UIinitSounds;

// The mixer as authored in the editor: music -5 dB, effects 0 dB, interface -3 dB.
std::shared_ptr<engine::AudioMixer> AuthoredMixer() {
    // Each call builds a new mixer, so a later start that shows -80 for the music can only have
    // taken it from the stored settings.
    auto mixer = std::make_shared<engine::AudioMixer>("Main");
    mixer->ExposeParameter("musicVol", -5);
    mixer->ExposeParameter("sfxVol", 0);
    mixer->ExposeParameter("UIVol", -3);
    mixer->AddGroup("Master");
    mixer->AddGroup("Music", "musicVol", "Master");
    return mixer;
}

// One start of the app: a fresh engine and mixer asset over the settings kept on the phone.
struct AppStart {
    explicit AppStart(engine::MemorySettingsStore& kept,
                      std::shared_ptr<engine::AudioMixer> authored = AuthoredMixer())
        : engine(std::make_unique<engine::MemorySettingsStore>(kept)), mixer(std::move(authored)),
          keptSettings(kept) {
        // The component does its start work by the end of this one tick, so levels and settings
        // are ready once the constructor returns.
        engine.CreateObject("Sounds").AddComponent<UIinitSounds>(mixer);
        engine.Tick(0.02f);
    }
    // The body runs before the members are destroyed, so the engine and its store can still be
    // read here. The cast holds because the constructor gave the engine a MemorySettingsStore.
    // Until this point the engine writes to its own copy, and the caller's store stays as it was.
    ~AppStart() { keptSettings = static_cast<engine::MemorySettingsStore&>(engine.Settings()); }
    AppStart(const AppStart&) = delete;
    AppStart& operator=(const AppStart&) = delete;

    float Level(const char* parameter) const { return mixer->GetFloat(parameter).value(); }
    engine::SettingsStore& Settings() { return engine.Settings(); }

    engine::Engine engine;
    std::shared_ptr<engine::AudioMixer> mixer;
    // Refers to the caller's store, which must outlive this object because the destructor assigns
    // to it.
    engine::MemorySettingsStore& keptSettings;
};

struct UIinitSoundsTest : ::testing::Test {
    engine::MemorySettingsStore phone;
};

TEST_F(UIinitSoundsTest, TheFirstStartStoresTheAuthoredLevelsAsCurrentAndDefaultWithBothSwitchesOn) {
    AppStart start(phone);
    auto& settings = start.Settings();
    // The fallback of 1 equals none of the authored levels, so a key that was never written fails
    // the check. With a fallback of 0, a missing effects level would pass as its authored 0.
    EXPECT_FLOAT_EQ(settings.GetFloat(AudioMixerConstants::MusicVolKey, 1), -5);
    EXPECT_FLOAT_EQ(settings.GetFloat(AudioMixerConstants::SFXVolKey, 1), 0);
    EXPECT_FLOAT_EQ(settings.GetFloat(AudioMixerConstants::UIVolKey, 1), -3);
    EXPECT_FLOAT_EQ(settings.GetFloat(AudioMixerConstants::MusicDefaultVolKey, 1), -5);
    EXPECT_FLOAT_EQ(settings.GetFloat(AudioMixerConstants::SFXDefaultVolKey, 1), 0);
    EXPECT_FLOAT_EQ(settings.GetFloat(AudioMixerConstants::UIDefaultVolKey, 1), -3);
    EXPECT_EQ(settings.GetInt(AudioMixerConstants::MusicVolValueKey), 1);
    EXPECT_EQ(settings.GetInt(AudioMixerConstants::SFXVolValueKey), 1);
    EXPECT_FLOAT_EQ(start.Level("musicVol"), -5);
    EXPECT_FLOAT_EQ(start.Level("sfxVol"), 0);
    EXPECT_FLOAT_EQ(start.Level("UIVol"), -3);
}

TEST_F(UIinitSoundsTest, MusicSwitchedOffStaysOffAcrossARestartAndSwitchingItOnRestoresTheDefault) {
    {
        // The inner scope ends the first start, which is what carries its settings into phone for
        // the next one.
        AppStart first(phone);
        SoundSettings::SwitchMusic(*first.mixer, first.Settings(), false);
    }
    AppStart later(phone);
    // The new mixer was authored at -5, so -80 shows that the stored level was applied to it
    // during the start.
    EXPECT_FLOAT_EQ(later.Level("musicVol"), -80);
    EXPECT_EQ(later.Settings().GetInt(AudioMixerConstants::MusicVolValueKey, 1), 0);
    EXPECT_FLOAT_EQ(later.Level("sfxVol"), 0);
    EXPECT_FLOAT_EQ(later.Level("UIVol"), -3);

    // A later mixer asset authored otherwise changes nothing: the defaults are read once.
    later.mixer->SetFloat("musicVol", -12);
    // Switching on takes the level from the stored default: the mixer goes from -12 to -5, and the
    // current level in the settings goes from -80 to -5.
    SoundSettings::SwitchMusic(*later.mixer, later.Settings(), true);
    EXPECT_FLOAT_EQ(later.Level("musicVol"), -5);
    EXPECT_FLOAT_EQ(later.Settings().GetFloat(AudioMixerConstants::MusicVolKey), -5);
    EXPECT_EQ(later.Settings().GetInt(AudioMixerConstants::MusicVolValueKey), 1);
}

TEST_F(UIinitSoundsTest, TheEffectsSwitchMovesEffectsAndInterfaceTogether) {
    AppStart start(phone);
    SoundSettings::SwitchSFX(*start.mixer, start.Settings(), false);
    // One constant names both the mixer parameter and the setting, so the same key serves both
    // lookups.
    for (const char* key : {AudioMixerConstants::SFXVolKey, AudioMixerConstants::UIVolKey}) {
        EXPECT_FLOAT_EQ(start.Level(key), -80) << key;
        EXPECT_FLOAT_EQ(start.Settings().GetFloat(key), -80) << key;
    }
    EXPECT_EQ(start.Settings().GetInt(AudioMixerConstants::SFXVolValueKey, 1), 0);
    EXPECT_FLOAT_EQ(start.Level("musicVol"), -5);

    // Each level returns to its own default, 0 for effects and -3 for the interface, though one
    // switch moved both.
    SoundSettings::SwitchSFX(*start.mixer, start.Settings(), true);
    EXPECT_FLOAT_EQ(start.Level("sfxVol"), 0);
    EXPECT_FLOAT_EQ(start.Level("UIVol"), -3);
    EXPECT_FLOAT_EQ(start.Settings().GetFloat(AudioMixerConstants::UIVolKey, 1), -3);
    EXPECT_EQ(start.Settings().GetInt(AudioMixerConstants::SFXVolValueKey), 1);
}

TEST_F(UIinitSoundsTest, MusicOffSilencesASourcePlayingThroughTheMusicGroup) {
    AppStart start(phone);
    auto& music = start.engine.CreateObject("Audio - Music")
                      .AddComponent<engine::AudioSource>(std::make_shared<engine::AudioClip>("theme", 60.0f));
    // The source follows the music level through this group; the expected volume is the group's -5
    // dB turned into a linear factor.
    music.outputAudioMixerGroup = start.mixer->FindGroup("Music");
    EXPECT_FLOAT_EQ(music.AudibleVolume(), engine::DecibelsToLinear(-5));
    SoundSettings::SwitchMusic(*start.mixer, start.Settings(), false);
    // Off is a very low level, not zero: -80 dB as an amplitude is 10^(-80/20) = 0.0001, which
    // lies under the bound of 0.001.
    EXPECT_LT(music.AudibleVolume(), 1e-3f);
}

TEST_F(UIinitSoundsTest, WithoutTheMusicDefaultTheNextStartSetsEverythingUpAgain) {
    {
        AppStart first(phone);
        SoundSettings::SwitchMusic(*first.mixer, first.Settings(), false);
        SoundSettings::SwitchSFX(*first.mixer, first.Settings(), false);
        // A stored default of 7 shows that set-up overwrites the other defaults too: it must be
        // back at 0 after the next start.
        first.Settings().SetFloat(AudioMixerConstants::SFXDefaultVolKey, 7);
        // Removing this one key is enough to trigger a full set-up, even though the other levels
        // and both switches are still stored as off.
        first.Settings().DeleteKey(AudioMixerConstants::MusicDefaultVolKey);
    }
    AppStart again(phone);
    auto& settings = again.Settings();
    EXPECT_FLOAT_EQ(settings.GetFloat(AudioMixerConstants::MusicVolKey), -5);
    EXPECT_FLOAT_EQ(settings.GetFloat(AudioMixerConstants::SFXVolKey, 1), 0);
    EXPECT_FLOAT_EQ(settings.GetFloat(AudioMixerConstants::UIVolKey), -3);
    EXPECT_FLOAT_EQ(settings.GetFloat(AudioMixerConstants::MusicDefaultVolKey), -5);
    EXPECT_FLOAT_EQ(settings.GetFloat(AudioMixerConstants::SFXDefaultVolKey, 1), 0);
    EXPECT_FLOAT_EQ(settings.GetFloat(AudioMixerConstants::UIDefaultVolKey), -3);
    EXPECT_EQ(settings.GetInt(AudioMixerConstants::MusicVolValueKey), 1);
    EXPECT_EQ(settings.GetInt(AudioMixerConstants::SFXVolValueKey), 1);
    EXPECT_FLOAT_EQ(again.Level("musicVol"), -5);
    EXPECT_FLOAT_EQ(again.Level("UIVol"), -3);
}

// A phone whose store takes only so many writes, like a start cut short.
class FailingStore : public engine::MemorySettingsStore {
public:
    // Large enough to put no limit on a start; a test lowers it to choose which write fails.
    int writesLeft = 1000;
    void SetInt(const std::string& key, int value) override {
        // The count is taken before the base class stores anything, so a failed write leaves no
        // value behind.
        Take();
        MemorySettingsStore::SetInt(key, value);
    }
    void SetFloat(const std::string& key, float value) override {
        Take();
        MemorySettingsStore::SetFloat(key, value);
    }

private:
    void Take() {
        // With writesLeft at 1, the first write passes and leaves 0, and the next one throws.
        // Later writes keep throwing until the count is raised.
        if (writesLeft-- <= 0) {
            throw std::runtime_error("disk full");
        }
    }
};

TEST(UIinitSoundsSetUpTest, AFirstStartCutShortIsSetUpAgainAtTheNextStart) {
    // Set-up stores six levels and two switches, eight values in all, so 0 to 7 allowed writes
    // stop it at each possible point. Even after seven writes the music default must be absent, so
    // it has to be written last; otherwise a half-finished set-up would pass for a complete one.
    for (int writes = 0; writes < 8; ++writes) {
        engine::Engine engine(std::make_unique<FailingStore>());
        auto& store = static_cast<FailingStore&>(engine.Settings());
        store.writesLeft = writes;
        auto& first = engine.CreateObject("Sounds");
        first.AddComponent<UIinitSounds>(AuthoredMixer());
        engine.Tick(0.02f); // the failed write is reported by the engine and the frame goes on
        EXPECT_FALSE(store.HasKey(AudioMixerConstants::MusicDefaultVolKey)) << writes;

        store.writesLeft = 1000;
        // The second component runs in the same engine, so it meets the half-filled store that the
        // failed start left.
        engine.CreateObject("Sounds again").AddComponent<UIinitSounds>(AuthoredMixer());
        engine.Tick(0.02f);
        EXPECT_FLOAT_EQ(store.GetFloat(AudioMixerConstants::MusicDefaultVolKey), -5) << writes;
        EXPECT_EQ(store.GetInt(AudioMixerConstants::SFXVolValueKey), 1) << writes;
        EXPECT_FLOAT_EQ(store.GetFloat(AudioMixerConstants::UIDefaultVolKey), -3) << writes;
    }
}

TEST(UIinitSoundsMixerTest, AMixerWithoutALevelCountsItAsZeroAndSaysSo) {
    engine::Engine engine;
    test_support::ConsoleLog log(engine);
    auto mixer = std::make_shared<engine::AudioMixer>("Partial");
    mixer->ExposeParameter("musicVol", -5);
    engine.CreateObject("Sounds").AddComponent<UIinitSounds>(mixer);
    engine.Tick(0.02f);
    // A level the mixer does not expose is stored as 0, both as default and as current level; the
    // fallback of 1 shows that it was really written.
    EXPECT_FLOAT_EQ(engine.Settings().GetFloat(AudioMixerConstants::SFXDefaultVolKey, 1), 0);
    EXPECT_FLOAT_EQ(engine.Settings().GetFloat(AudioMixerConstants::UIVolKey, 1), 0);
    EXPECT_FLOAT_EQ(mixer->GetFloat("musicVol").value(), -5);
    const auto warnings = log.Lines(Havlora::LogLevel::Warning);
    // One warning comes for each absent parameter, effects before interface, and none for the
    // music level, which the mixer has.
    ASSERT_EQ(warnings.size(), 2U);
    EXPECT_NE(warnings[0].find("'sfxVol'"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("'UIVol'"), std::string::npos) << warnings[1];

    // A null mixer is refused by the constructor itself, before the component is part of any
    // object.
    EXPECT_THROW(UIinitSounds(nullptr), std::invalid_argument);
}

} // namespace
