// The movie loader: prepared at start, played and announced once ready.

#include "app/home/UILoadMovie.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"

namespace {

constexpr float frame = 1.0f / 60;

TEST(UILoadMovieTest, TheMoviePlaysOnlyOnceItIsPreparedAndThePlayIsAnnouncedOnce) {
    engine::Engine engine;
    auto& object = engine.CreateObject("Movie");
    auto& player =
        object.AddComponent<engine::VideoPlayer>(std::make_shared<const engine::VideoClip>("Intro", 2.0));
    auto& loader = object.AddComponent<TovixApp::UILoadMovie>();
    loader.VideoPlayerComponent = player.WeakFromThis<engine::VideoPlayer>();
    int plays = 0;
    loader.OnVideoPlay.Add([&plays] { ++plays; });

    // One frame is not enough to finish the preparation, so neither playback nor the event may
    // have happened yet.
    engine.Tick(frame);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(plays, 0);

    engine.Run(3, frame);
    EXPECT_TRUE(player.IsPrepared());
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(plays, 1);
    engine.Run(30, frame);
    // After the first frame 33 more have run; playback began somewhere among the first three, so
    // about 32 frames (0.53 s) are expected, with two frames of slack.
    EXPECT_NEAR(player.PlaybackTime(), 32 * frame, 2 * frame);
    EXPECT_EQ(plays, 1);
}

TEST(UILoadMovieTest, ALoaderWithoutPlayerPlaysNothingAndAGoneLoaderNoLongerStartsThePlayer) {
    engine::Engine engine;
    auto& bare = engine.CreateObject("Bare").AddComponent<TovixApp::UILoadMovie>();
    int plays = 0;
    bare.OnVideoPlay.Add([&plays] { ++plays; });

    auto& object = engine.CreateObject("Movie");
    auto& player =
        object.AddComponent<engine::VideoPlayer>(std::make_shared<const engine::VideoClip>("Intro", 2.0));
    // The loader sits on its own object so that it can be destroyed while the player lives on.
    auto& loader = engine.CreateObject("Loader").AddComponent<TovixApp::UILoadMovie>();
    loader.VideoPlayerComponent = player.WeakFromThis<engine::VideoPlayer>();
    loader.OnVideoPlay.Add([&plays] { ++plays; });
    engine.Run(4, frame);
    // Both loaders share the counter, so the single play is the one from the loader with a player.
    EXPECT_EQ(plays, 1);

    engine.Destroy(loader.Object());
    engine.Tick(frame);
    // Stopping and preparing again makes the player ready a second time. With the loader gone it
    // must stay prepared without playing.
    player.Stop();
    player.Prepare();
    engine.Run(4, frame);

    EXPECT_EQ(plays, 1);
    EXPECT_TRUE(player.IsPrepared());
    EXPECT_FALSE(player.IsPlaying());
}

} // namespace
