/*
 * Checks how clips are chosen and played through the AudioSource on the same object: by random
 * draw, by index and on creation. The tests read the result from the source itself, while
 * lastRandomIndex shows whether a play counted as a draw; it stays -1 until PlaySound has drawn.
 */
#include "core/ui/UIRandomSoundFromList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "support/ConsoleLog.h"

namespace {

using TovixHavlora::UIRandomSoundFromList;

UIRandomSoundFromList::Clips MakeClips(std::initializer_list<const char*> names) {
    UIRandomSoundFromList::Clips clips;
    for (const char* name : names) {
        clips.push_back(std::make_shared<engine::AudioClip>(name, 1.0f));
    }
    return clips;
}

class UIRandomSoundFromListTest : public ::testing::Test {
protected:
    // The source is added before the component because autoPlay plays during creation and needs it
    // by then. Its own playOnAwake is off, so any sound comes from the component. A further call
    // makes a new object and points source at that one.
    UIRandomSoundFromList& Make(UIRandomSoundFromList::Clips clips, bool autoPlay = false) {
        auto& object = engine.CreateObject("Voice");
        source = &object.AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        return object.AddComponent<UIRandomSoundFromList>(std::move(clips), autoPlay);
    }

    std::string Playing() const {
        return source->IsPlaying() && source->Clip() ? source->Clip()->Name() : "";
    }

    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    engine::AudioSource* source = nullptr;
};

TEST_F(UIRandomSoundFromListTest, PlaySoundTwiceWithTwoClipsPlaysOneThenTheOther) {
    // A draw free to repeat would pick the same clip half of the time, so passing for twenty seeds
    // by luck has a chance of about one in a million. Every round uses a new object that has drawn
    // nothing yet.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        engine.Rng().Seed(seed);
        auto& sounds = Make(MakeClips({"Yay", "Wow"}));
        sounds.PlaySound();
        const std::string first = Playing();
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(sounds._clips[static_cast<std::size_t>(sounds.lastRandomIndex)]->Name(), first);
        sounds.PlaySound();
        EXPECT_NE(Playing(), first) << "seed " << seed;
        EXPECT_FALSE(Playing().empty());
    }
}

TEST_F(UIRandomSoundFromListTest, PlayingByIndexLeavesTheRandomDrawAlone) {
    auto& sounds = Make(MakeClips({"Yay", "Wow", "Hop"}));
    sounds.PlaySoundByIndex(2);
    EXPECT_EQ(Playing(), "Hop");
    EXPECT_EQ(sounds.lastRandomIndex, -1);
    EXPECT_FLOAT_EQ(source->PlaybackTime(), 0);
    // Three frames bring playback to 0.3 s, so a time of 0 after the second call can only mean a
    // restart.
    engine.Run(3, 0.1f);
    sounds.PlaySoundByIndex(2);
    EXPECT_FLOAT_EQ(source->PlaybackTime(), 0) << "stopped and played from the start";
    EXPECT_THROW(sounds.PlaySoundByIndex(3), std::out_of_range);
}

TEST_F(UIRandomSoundFromListTest, AutoPlaysAClipWhenItIsMadeWithoutCountingItAsDrawn) {
    auto& sounds = Make(MakeClips({"Yay", "Wow"}), true);
    EXPECT_FALSE(Playing().empty());
    EXPECT_EQ(sounds.lastRandomIndex, -1);
}

TEST_F(UIRandomSoundFromListTest, WithoutAnAudioSourceTheMissingPlayerIsLogged) {
    auto& sounds =
        engine.CreateObject("Mute").AddComponent<UIRandomSoundFromList>(MakeClips({"Yay", "Wow"}), false);
    sounds.PlaySound();
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{"Mute is trying to access a null component of type AudioSource"}));
}

} // namespace
