/*
 * Checks that world audio configurations are complete and that bad ones fail softly. One test
 * loads the real assets and compares each world's clip lists and mixer groups with the mixer
 * configuration. The other writes small broken files to a temporary folder and follows the error
 * from the audio loader up to the world that refers to it. Both read the outcome from the engine's
 * log as well as from the returned objects.
 */
#include "game/progress/WorldAudioConfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Engine.h"
#include "engine/audio/AudioMixer.h"
#include "game/progress/LevelConfigurationList.h"
#include "support/ConsoleLog.h"
#include "support/TempFolder.h"

namespace {

using Havlora::WorldAudioConfig;

TEST(WorldAudioConfigTest, EveryShippedWorldHasParallelClipsPlayedThroughGroupsOfTheMixer) {
    engine::Engine engine;
    // Attached before anything is loaded, so the final check also covers errors reported while
    // loading.
    test_support::ConsoleLog log(engine);
    const auto mixer = engine::AudioMixer::Load(engine, engine.Assets(), "config/AudioMixer.json");
    ASSERT_NE(mixer, nullptr);
    const auto worlds = Havlora::LevelConfigurationList::Load(engine.Assets());
    ASSERT_FALSE(worlds.MapLevelConfigurations.empty());
    for (const auto& world : worlds.MapLevelConfigurations) {
        ASSERT_NE(world.audioConfig, nullptr) << world.levelName;
        const WorldAudioConfig& audio = *world.audioConfig;
        EXPECT_FALSE(audio.levelSounds.empty()) << world.levelName;
        // The three lists are parallel: one index selects a sound and both of its endings, so
        // their lengths must agree.
        EXPECT_EQ(audio.levelEndSounds.size(), audio.levelSounds.size());
        EXPECT_EQ(audio.levelEndVarSounds.size(), audio.levelSounds.size());
        for (const std::string& group : {audio.mixerGroup, audio.EndMixerGroup, audio.EndVarMixerGroup}) {
            EXPECT_NE(mixer->FindGroup(group), nullptr) << world.levelName << ": " << group;
        }
    }
    EXPECT_TRUE(log.Errors().empty());
}

TEST(WorldAudioConfigTest, UnreadableAudioIsReportedAndLeavesTheWorldSilent) {
    // Each text is paired with a part of the message it must cause. The last two have lists of
    // equal length, so only the name or the length can be at fault.
    const std::pair<std::string, std::string> cases[] = {
        {"not json", "not valid JSON"},
        {R"({"levelSounds":[{"name":"a","length":1}],"levelEndSounds":[]})", "not parallel"},
        {R"({"levelSounds":[{"name":"","length":1}],"levelEndSounds":[{"name":"b","length":1}],
             "levelEndVarSounds":[{"name":"c","length":1}]})",
         "needs a name"},
        {R"({"levelSounds":[{"name":"a","length":-1}],"levelEndSounds":[{"name":"b","length":1}],
             "levelEndVarSounds":[{"name":"c","length":1}]})",
         "length of 0 or more"},
    };
    for (const auto& [text, reason] : cases) {
        // A new engine and log per case keep an earlier error from being read as this one's.
        engine::Engine engine;
        test_support::ConsoleLog log(engine);
        test_support::TempFolder folder;
        // The temporary stream closes at the end of the statement, so the file is complete before
        // it is loaded.
        std::ofstream(folder.Path() / "audio.json") << text;
        std::ofstream(folder.Path() / "world.json")
            << R"({"levelName":"W","levelConfig":"level.json","audioConfig":"audio.json"})";
        std::ofstream(folder.Path() / "level.json") << "{}";

        const engine::Resources assets(folder.Path());
        EXPECT_FALSE(WorldAudioConfig::Load(assets, "audio.json")) << text;
        // Bad audio does not cost the world: it still loads, with a null audioConfig that callers
        // must check.
        const auto world = Havlora::MapLevelConfig::Load(assets, "world.json");
        ASSERT_TRUE(world) << text;
        EXPECT_EQ(world->audioConfig, nullptr);
        ASSERT_FALSE(log.Errors().empty()) << text;
        EXPECT_NE(log.Errors().front().find(reason), std::string::npos) << log.Errors().front();
    }
}

} // namespace
