/*
 * Checks that waking the audio component draws one music clip for the current world and gives
 * three sources their clips and mixer groups. A world's audio lists are parallel: the place of the
 * music selects the two jingles, and group names are looked up in the mixer. The tests wake a
 * fresh set of sources for each draw and compare by clip name. Without a current world the sources
 * must stay untouched.
 */
#include "game/hud/UIAudioConfig.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "game/progress/ResourcesBankFixture.h"

namespace Havlora {
namespace {

using ResourcesBankFixture::BankTest;

// Makes a new clip on each call, so two clips named "A" are equal by name but not by pointer.
std::shared_ptr<const engine::AudioClip> Clip(const std::string& name) {
    return std::make_shared<const engine::AudioClip>(name, 1.0f);
}

class UIAudioConfigTest : public BankTest {
protected:
    // The groups must be in the mixer before a component wakes, since a world names them by
    // string.
    UIAudioConfigTest() {
        mixer->ExposeParameter("musicVol", 0);
        mixer->ExposeParameter("sfxVol", 0);
        mixer->AddGroup("Master");
        mixer->AddGroup("Music", "musicVol", "Master");
        mixer->AddGroup("SFX", "sfxVol", "Master");
    }

    // Plain pointers for reading results; the scene's objects own the sources.
    struct Sources {
        engine::AudioSource* game;
        engine::AudioSource* end;
        engine::AudioSource* endVar;
    };

    // The game scene's three sources and the component that wakes over them.
    Sources Wake() {
        auto& object = engine.CreateObject("Audio");
        Sources made{&object.CreateChild("Game").AddComponent<engine::AudioSource>(),
                     &object.CreateChild("End").AddComponent<engine::AudioSource>(),
                     &object.CreateChild("EndVar").AddComponent<engine::AudioSource>()};
        // The sources come first because the component takes weak handles to them when it is
        // added, and the object is already active.
        object.AddComponent<UIAudioConfig>(UIAudioConfig::Sources{
            made.game->WeakFromThis<engine::AudioSource>(), made.end->WeakFromThis<engine::AudioSource>(),
            made.endVar->WeakFromThis<engine::AudioSource>(), mixer});
        return made;
    }

    std::shared_ptr<engine::AudioMixer> mixer = std::make_shared<engine::AudioMixer>("MainMixer");
};

TEST_F(UIAudioConfigTest, TheDrawnMusicBringsTheJinglesOfItsFirstPlace) {
    auto audio = std::make_shared<WorldAudioConfig>();
    // "A" is listed twice, each listing a copy of its own, as a world file loads it.
    audio->levelSounds = {Clip("A"), Clip("B"), Clip("A")};
    // Drawing the third clip, the second "A", must still give "endA" and "varA" from place 0. A
    // match by pointer would find place 2 and give "endA2".
    audio->levelEndSounds = {Clip("endA"), Clip("endB"), Clip("endA2")};
    audio->levelEndVarSounds = {Clip("varA"), Clip("varB"), Clip("varA2")};
    audio->mixerGroup = "Music";
    audio->EndMixerGroup = "SFX";
    audio->EndVarMixerGroup = "Master";
    auto world = ResourcesBankFixture::World("W1", {"a1"});
    world.audioConfig = audio;
    Make({world}, ItemConfigFixture::Shop());

    std::set<std::string> drawn;
    // Repeated wakes make it very unlikely that "A" or "B" is never drawn, which the final set
    // comparison relies on.
    for (int i = 0; i < 40; ++i) {
        const Sources sources = Wake();
        ASSERT_NE(sources.game->Clip(), nullptr);
        const std::string music = sources.game->Clip()->Name();
        drawn.insert(music);
        EXPECT_EQ(sources.end->Clip()->Name(), "end" + music);
        EXPECT_EQ(sources.endVar->Clip()->Name(), "var" + music);
        EXPECT_EQ(sources.game->outputAudioMixerGroup, mixer->FindGroup("Music"));
        EXPECT_EQ(sources.end->outputAudioMixerGroup, mixer->FindGroup("SFX"));
        EXPECT_EQ(sources.endVar->outputAudioMixerGroup, mixer->FindGroup("Master"));
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"A", "B"}));
}

TEST_F(UIAudioConfigTest, WithoutAWorldBeingPlayedNothingIsSet) {
    // No bank, then a bank without worlds.
    for (int round = 0; round < 2; ++round) {
        // Round 0 runs before any bank is made; round 1 adds a bank with an empty world list.
        if (round == 1) {
            Make({}, ItemConfigFixture::Shop());
        }
        const Sources sources = Wake();
        for (const engine::AudioSource* source : {sources.game, sources.end, sources.endVar}) {
            EXPECT_EQ(source->Clip(), nullptr) << round;
            EXPECT_EQ(source->outputAudioMixerGroup, nullptr) << round;
        }
    }
}

} // namespace
} // namespace Havlora
