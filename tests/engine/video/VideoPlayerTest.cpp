/*
 * Drives a video player frame by frame and checks its preparation, its playback clock and its end
 * reports. Prepare, or Play on an unprepared clip, makes a request that a later frame completes;
 * playback time starts to grow on the frame after that. Counters raised by the player's signals
 * show how often preparation and the end were announced. The fixture's clip lasts one second, so
 * four frames make one pass.
 */
#include "engine/video/VideoPlayer.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace {

// A quarter of a second has an exact binary form, so sums of frames can be compared with the
// expected times without rounding error.
constexpr float frame = 0.25f;

// Holds one started player. The engine is declared before the subscriptions, so they are destroyed
// first, while the signals they belong to still exist.
class VideoPlayerTest : public ::testing::Test {
protected:
    VideoPlayerTest() {
        player = &engine.CreateObject("Movie").AddComponent<engine::VideoPlayer>(
            std::make_shared<const engine::VideoClip>("Intro", 1.0));
        prepared = player->prepareCompleted.Connect([this] { ++preparedCount; });
        ended = player->loopPointReached.Connect([this] { ++endCount; });
        reports = engine.onReport.Connect(
            [this](engine::Severity, const std::string& text) { lines.push_back(text); });
        engine.Tick(frame); // started
    }

    engine::Engine engine;
    engine::VideoPlayer* player = nullptr;
    engine::Subscription prepared;
    engine::Subscription ended;
    engine::Subscription reports;
    int preparedCount = 0;
    int endCount = 0;
    std::vector<std::string> lines;
};

TEST_F(VideoPlayerTest, PreparationIsReportedOnALaterFrameAndPlaybackFollowsScaledTime) {
    player->Prepare();
    EXPECT_FALSE(player->IsPrepared());
    EXPECT_EQ(preparedCount, 0) << "never inside the call";

    engine.Tick(frame);
    EXPECT_TRUE(player->IsPrepared());
    EXPECT_EQ(preparedCount, 1);
    EXPECT_FALSE(player->IsPlaying()) << "preparing does not play";

    player->Play();
    EXPECT_TRUE(player->IsPlaying());
    engine.Tick(frame);
    EXPECT_DOUBLE_EQ(player->PlaybackTime(), 0.25);

    engine.SetTimeScale(0);
    engine.Run(3, frame);
    EXPECT_DOUBLE_EQ(player->PlaybackTime(), 0.25) << "a paused game holds the movie";
}

TEST_F(VideoPlayerTest, ThePreparedHandlerCanStartPlaybackAsAMovieLoaderDoes) {
    // Play is called inside the signal, during the frame that prepares the clip. That frame adds
    // no playback time, so three more frames give 0.75 s and not 1 s.
    auto playOnPrepared = player->prepareCompleted.Connect([this] { player->Play(); });
    player->Prepare();
    engine.Tick(frame);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_DOUBLE_EQ(player->PlaybackTime(), 0.0) << "the movie starts at its first frame";
    engine.Run(3, frame);
    EXPECT_DOUBLE_EQ(player->PlaybackTime(), 0.75);
    EXPECT_EQ(endCount, 0);
}

TEST_F(VideoPlayerTest, PlayingAnUnpreparedClipPreparesItFirst) {
    // The request to play is kept until the clip is prepared: the next frame prepares and starts
    // it, the one after counts the first 0.25 s.
    player->Play();
    EXPECT_FALSE(player->IsPlaying());
    engine.Tick(frame);
    EXPECT_EQ(preparedCount, 1);
    EXPECT_TRUE(player->IsPlaying());
    engine.Tick(frame);
    EXPECT_DOUBLE_EQ(player->PlaybackTime(), 0.25);
}

TEST_F(VideoPlayerTest, AClipThatIsNotLoopedStopsAtItsEndOnce) {
    player->Play();
    engine.Run(4, frame); // prepared, then 0.75 s played
    EXPECT_EQ(endCount, 0);
    // The fourth quarter reaches the length of 1 s. The time then stays there, and further frames
    // do not report the end again.
    engine.Tick(frame);
    EXPECT_EQ(endCount, 1);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_DOUBLE_EQ(player->PlaybackTime(), 1.0);
    engine.Run(4, frame);
    EXPECT_EQ(endCount, 1);

    player->Play();
    engine.Tick(frame);
    EXPECT_DOUBLE_EQ(player->PlaybackTime(), 0.25) << "an ended clip plays again from its start";
}

TEST_F(VideoPlayerTest, ALoopedClipGoesOnAndReportsEveryPass) {
    player->isLooping = true;
    player->Play();
    // One frame to prepare, two passes of four frames, then one frame into the third pass, hence
    // 0.25 s.
    engine.Run(1 + 4 * 2 + 1, frame);
    EXPECT_EQ(endCount, 2);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_DOUBLE_EQ(player->PlaybackTime(), 0.25);
}

TEST_F(VideoPlayerTest, PauseHoldsStopRewindsAndDisablingStops) {
    player->Play();
    // One frame prepares and two play, so the pause falls at 0.5 s. Play resumes from there,
    // whereas Stop sets the time back to 0 and keeps the clip prepared.
    engine.Run(3, frame);
    player->Pause();
    engine.Run(2, frame);
    EXPECT_DOUBLE_EQ(player->PlaybackTime(), 0.5);
    EXPECT_FALSE(player->IsPlaying());

    player->Play();
    engine.Tick(frame);
    EXPECT_DOUBLE_EQ(player->PlaybackTime(), 0.75);
    player->Stop();
    EXPECT_DOUBLE_EQ(player->PlaybackTime(), 0.0);
    EXPECT_TRUE(player->IsPrepared());

    player->Play();
    engine.Tick(frame);
    // Disabling rewinds as Stop does. Neither counts as reaching the end, so endCount stays 0.
    player->SetEnabled(false);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_DOUBLE_EQ(player->PlaybackTime(), 0.0);
    EXPECT_EQ(endCount, 0);
}

TEST_F(VideoPlayerTest, AMovieFromAnAddressPlaysForTheLengthGiven) {
    player->Play();
    engine.Tick(frame);
    // Replacing the clip during playback drops both the preparation and the playing state, so Play
    // has to be called again. Of the three frames after it, one prepares and two play the 0.5 s.
    player->SetURL("file:///movies/intro.mp4", 0.5);
    EXPECT_EQ(player->URL(), "file:///movies/intro.mp4");
    EXPECT_FALSE(player->IsPrepared()) << "a new clip is prepared again";
    EXPECT_FALSE(player->IsPlaying());

    player->Play();
    engine.Run(3, frame);
    EXPECT_EQ(endCount, 1);
    EXPECT_DOUBLE_EQ(player->PlaybackTime(), 0.5);

    // A clip set directly replaces the address, so URL() becomes empty.
    player->SetClip(std::make_shared<const engine::VideoClip>("Other", 2.0));
    EXPECT_TRUE(player->URL().empty());
}

TEST_F(VideoPlayerTest, WithoutAClipNothingPreparesAndTheAttemptIsReported) {
    player->SetClip(nullptr);
    player->Prepare();
    player->Play();
    engine.Tick(frame);
    EXPECT_EQ(preparedCount, 0);
    EXPECT_FALSE(player->IsPlaying());
    // Prepare and Play each report one line.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("no clip"), std::string::npos);
}

TEST(VideoClipTest, ALengthThatIsNegativeOrNotFiniteIsRefused) {
    EXPECT_THROW(engine::VideoClip("Bad", -1.0), std::invalid_argument);
    EXPECT_THROW(engine::VideoClip("Bad", std::numeric_limits<double>::infinity()), std::invalid_argument);
    // Zero is the lowest length accepted.
    EXPECT_DOUBLE_EQ(engine::VideoClip("Empty", 0.0).Length(), 0.0);
}

} // namespace
