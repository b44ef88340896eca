/*
 * Checks mixers built in code, from JSON text and from files: parameters hold decibels under a
 * name, groups refer to a parameter and a parent, and a group's level is the sum up that chain.
 * Building goes in a fixed order, parameters before the groups that use them and parents before
 * children, because unknown names are refused. Mistakes in code raise exceptions, bad text gives
 * an error value with its reason, and a file that cannot be loaded gives a null mixer and a
 * warning from the engine.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/resources/Resources.h"
#include "support/TempFolder.h"

namespace {

using engine::AudioMixer;

// Found through a default-made Resources, so the test needs the app's own file within its reach.
constexpr const char* kAppMixer = "config/AudioMixer.json";

// Returns a chain of three groups: Master at -6, Music at -6 - 5 = -11, and Voices, which has no
// parameter and so shares Music's -11. The mixer is held by a shared pointer because FindGroup
// refuses to work on one that is not.
std::shared_ptr<AudioMixer> MixerWithGroups() {
    auto mixer = std::make_shared<AudioMixer>("Main");
    mixer->ExposeParameter("masterVol", -6);
    mixer->ExposeParameter("musicVol", -5);
    mixer->AddGroup("Master", "masterVol");
    mixer->AddGroup("Music", "musicVol", "Master");
    mixer->AddGroup("Voices", "", "Music");
    return mixer;
}

TEST(AudioMixerTest, ExposedParametersAreReadAndSetByNameAndUnknownNamesAnswerFalse) {
    AudioMixer mixer("Main");
    mixer.ExposeParameter("musicVol", -5);
    EXPECT_EQ(mixer.GetFloat("musicVol"), -5.0f);
    EXPECT_TRUE(mixer.SetFloat("musicVol", -80));
    EXPECT_EQ(mixer.GetFloat("musicVol"), -80.0f);

    EXPECT_FALSE(mixer.SetFloat("sfxVol", 3));
    EXPECT_FALSE(mixer.GetFloat("sfxVol").has_value()); // setting it did not expose it
    // Names are matched by case.
    EXPECT_FALSE(mixer.GetFloat("MusicVol").has_value());

    EXPECT_THROW(mixer.ExposeParameter("musicVol", 0), std::invalid_argument);
    EXPECT_THROW(mixer.ExposeParameter("", 0), std::invalid_argument);
    // The refused second exposure has not reset the value to 0.
    EXPECT_EQ(mixer.GetFloat("musicVol"), -80.0f);
}

TEST(AudioMixerTest, AGroupLevelAddsItsParametersUpThroughItsParents) {
    auto mixer = MixerWithGroups();
    EXPECT_FLOAT_EQ(mixer->FindGroup("Master")->VolumeDecibels(), -6);
    EXPECT_FLOAT_EQ(mixer->FindGroup("Music")->VolumeDecibels(), -11);
    EXPECT_FLOAT_EQ(mixer->FindGroup("Voices")->VolumeDecibels(), -11); // no parameter of its own
    // The level is worked out when asked for, not when the group is added: with 0 on Master,
    // Voices drops to 0 - 5 = -5.
    mixer->SetFloat("masterVol", 0);
    EXPECT_FLOAT_EQ(mixer->FindGroup("Voices")->VolumeDecibels(), -5);
    EXPECT_EQ(mixer->FindGroup("Voices")->Parent(), mixer->FindGroup("Music").get());
    EXPECT_EQ(mixer->FindGroup("Nope"), nullptr);

    EXPECT_FLOAT_EQ(engine::DecibelsToLinear(0), 1);
    // The factor is 10 to the power of decibels / 20: -20 gives 0.1 and -80 gives 0.0001, which is
    // small but not silence.
    EXPECT_FLOAT_EQ(engine::DecibelsToLinear(-20), 0.1f);
    EXPECT_FLOAT_EQ(engine::DecibelsToLinear(-80), 1e-4f);
}

TEST(AudioMixerTest, AHandedOutGroupKeepsItsMixerAlive) {
    auto mixer = MixerWithGroups();
    auto music = mixer->FindGroup("Music");
    // A weak pointer does not keep the mixer alive, so it shows whether the group alone does.
    std::weak_ptr<AudioMixer> watch = mixer;
    mixer.reset();
    ASSERT_FALSE(watch.expired());
    EXPECT_FLOAT_EQ(music->VolumeDecibels(), -11);
    music.reset();
    // With the last group pointer gone the mixer goes too, so a mixer and its groups do not hold
    // each other in a ring.
    EXPECT_TRUE(watch.expired());
}

TEST(AudioMixerTest, GroupsThatCannotBeBuiltRaise) {
    auto mixer = MixerWithGroups();
    EXPECT_THROW(mixer->AddGroup("Music"), std::invalid_argument);
    EXPECT_THROW(mixer->AddGroup("", "musicVol"), std::invalid_argument);
    EXPECT_THROW(mixer->AddGroup("SFX", "sfxVol"), std::invalid_argument);
    EXPECT_THROW(mixer->AddGroup("SFX", "", "Nowhere"), std::invalid_argument);
    // Neither refused attempt has left a half-made group behind.
    EXPECT_EQ(mixer->FindGroup("SFX"), nullptr);

    // Groups can be added to a mixer on the stack, but none can be handed out: there is no shared
    // owner whose lifetime the pointer could extend.
    AudioMixer unshared("Stack");
    unshared.AddGroup("Master");
    EXPECT_THROW((void)unshared.FindGroup("Master"), std::logic_error);
}

TEST(AudioMixerTest, TheAppMixerFileExposesTheThreeSoundLevels) {
    engine::Engine engine;
    auto mixer = AudioMixer::Load(engine, engine::Resources(), kAppMixer);
    ASSERT_NE(mixer, nullptr);
    for (const char* parameter : {"musicVol", "sfxVol", "UIVol"}) {
        EXPECT_TRUE(mixer->GetFloat(parameter).has_value()) << parameter;
    }
    for (const char* group : {"Music", "SFX", "UI"}) {
        // An assertion and not an expectation, since the next line reads through the pointer.
        ASSERT_NE(mixer->FindGroup(group), nullptr) << group;
        EXPECT_NE(mixer->FindGroup(group)->Parent(), nullptr) << group;
    }
}

TEST(AudioMixerTest, TextsThatAreNotAMixerAreRefusedWithTheReason) {
    struct Case {
        std::string text;
        std::string reason; // a part of it
    };
    // Order counts in the text as it does in code: Music names Master as its parent before Master
    // is defined, and that is refused as unknown.
    const std::vector<Case> cases = {
        {"{", "not valid JSON"},
        {"[]", "not an object"},
        {R"({"parameters": [{"name": "a", "value": "loud"}]})", "number"},
        {R"({"parameters": [{"name": "a"}, {"name": "a"}]})", "exposed twice"},
        {R"({"parameters": [{"value": 1}]})", "needs a name"},
        {R"({"groups": [{"name": "Music", "parent": "Master"}, {"name": "Master"}]})", "unknown parent"},
        {R"({"groups": [{"name": "Music", "volume": "musicVol"}]})", "unexposed parameter"},
        {R"({"groups": [{"name": "A"}, {"name": "A"}]})", "defined twice"},
    };
    for (const auto& c : cases) {
        auto mixer = AudioMixer::FromJson(c.text);
        // Stops the test if a mixer was made after all, as there would be no error to read below.
        ASSERT_FALSE(mixer.has_value()) << c.text;
        EXPECT_NE(mixer.error().find(c.reason), std::string::npos) << c.text << " -> " << mixer.error();
    }

    auto good = AudioMixer::FromJson(
        R"({"name": "M", "parameters": [{"name": "v", "value": -3.5}], "groups": [{"name": "G", "volume": "v"}]})");
    // The result wraps a shared pointer, hence the double dereference below, and FindGroup works
    // on a mixer made this way.
    ASSERT_TRUE(good.has_value()) << good.error();
    EXPECT_EQ((*good)->Name(), "M");
    EXPECT_FLOAT_EQ((*good)->FindGroup("G")->VolumeDecibels(), -3.5f);
}

TEST(AudioMixerTest, AFileThatCannotBeReadIsReportedAndGivesNoMixer) {
    engine::Engine engine;
    std::vector<std::string> warnings;
    auto subscription = engine.onReport.Connect([&](engine::Severity severity, const std::string& text) {
        if (severity == engine::Severity::Warning) {
            warnings.push_back(text);
        }
    });
    test_support::TempFolder folder;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is loaded. The text is valid JSON that breaks a mixer rule, which shows that the parser's
    // reason reaches the report.
    std::ofstream(folder.Path() / "broken.json") << R"({"parameters": [{"name": "a"}, {"name": "a"}]})";
    const engine::Resources resources(folder.Path());
    EXPECT_EQ(AudioMixer::Load(engine, resources, "missing.json"), nullptr);
    EXPECT_EQ(AudioMixer::Load(engine, resources, "broken.json"), nullptr);
    // One warning for each failed load, in the order of the calls.
    ASSERT_EQ(warnings.size(), 2U);
    EXPECT_NE(warnings[0].find("missing.json"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("exposed twice"), std::string::npos) << warnings[1];
}

} // namespace
