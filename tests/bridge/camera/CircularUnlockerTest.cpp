/*
 * Checks the lock that opens once the head marker has been held near the gauge point for long
 * enough. After a short reveal, frames inside the radius add their time to a timer and frames
 * outside subtract it; reaching Duration raises the unlock event and deactivates the lock's
 * object. LockFor arms it again with an empty gauge. The tests move the marker, run a fixed number
 * of frames and compare timer, progress and event counts.
 */
#include "bridge/camera/CircularUnlocker.h"

#include <gtest/gtest.h>

#include "bridge/camera/UnlockAdvertisement.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/RawImage.h"
#include "support/ConsoleLog.h"

namespace Havlora {
namespace {

// A lock whose head marker sits `offset` units right of the gauge point; frames of 1/8 s, so
// sums of frame times are exact.
class CircularUnlockerTest : public ::testing::Test {
protected:
    CircularUnlockerTest() {
        auto& root = engine.CreateObject("Locker");
        auto& gauge = root.CreateChild("JaugePosition");
        auto& head = root.CreateChild("ZoneHead");
        head.AddComponent<engine::RawImage>();
        sound = &root.AddComponent<engine::AudioSource>(std::make_shared<engine::AudioClip>("warning", 1.0f));
        // Keeps the source silent at first, so that a playing sound later means the lock started
        // it.
        sound->playOnAwake = false;
        lock = &root.AddComponent<CircularUnlocker>();
        lock->jaugePosition = gauge.Handle();
        lock->zoneHead = head.Handle();
        lock->SoundLocker = sound->WeakFromThis<engine::AudioSource>();
        lock->Duration = 3;
        unlockSubscription = lock->OnUnlock().Connect([this] { ++unlocks; });
        headObject = &head;
        rootObject = &root;
    }

    // Gauge and head are children of the same object, so this local offset is the distance between
    // them.
    void PlaceHead(float offset) { headObject->SetLocalPosition({offset, 0, 0}); }
    // Past the marker's reveal, 0.4 s after the first frame.
    void Reveal() { engine.Run(5, dt); }
    float HeadAlpha() const { return headObject->GetComponent<engine::RawImage>()->color.a; }

    static constexpr float dt = 0.125f;
    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    CircularUnlocker* lock = nullptr;
    engine::AudioSource* sound = nullptr;
    engine::SceneObject* headObject = nullptr;
    engine::SceneObject* rootObject = nullptr;
    engine::Subscription unlockSubscription;
    int unlocks = 0;
};

TEST_F(CircularUnlockerTest, TheMarkerShowsAfterItsRevealAndOnlyThenCounts) {
    engine.Tick(dt);
    EXPECT_EQ(HeadAlpha(), 0);
    // Three frames after the first make 0.375 s, just short of the 0.4 s reveal; the next one
    // reaches 0.5 s.
    engine.Run(3, dt);
    EXPECT_FALSE(lock->StartUpdate());
    EXPECT_EQ(lock->Timer(), 0);
    engine.Tick(dt);
    EXPECT_TRUE(lock->StartUpdate());
    EXPECT_EQ(HeadAlpha(), 1);
}

TEST_F(CircularUnlockerTest, InsideIsCloserThanNinetyFiveUnits) {
    Reveal();
    // The limit is strict and works on both sides: 94 and -94.9 are inside, 95 is already outside.
    for (const auto& [offset, inside] : {std::pair{94.0f, true}, {95.0f, false}, {-94.9f, true}}) {
        PlaceHead(offset);
        engine.Tick(dt);
        EXPECT_EQ(lock->IsInside(), inside) << offset;
    }
    EXPECT_FLOAT_EQ(headObject->localScale.x, 1.3f);
}

TEST_F(CircularUnlockerTest, TimeOutsideTakesBackWhatInsideGave) {
    Reveal();
    PlaceHead(0);
    engine.Run(16, dt); // 2 s inside
    EXPECT_EQ(lock->Timer(), 2);
    PlaceHead(200);
    engine.Run(8, dt); // 1 s outside: the warning sounds
    EXPECT_EQ(lock->Timer(), 1);
    EXPECT_TRUE(sound->IsPlaying());
    PlaceHead(0);
    // The timer goes from 1 s to 2.875 s here, still short of 3; the sixteenth frame completes it.
    engine.Run(15, dt);
    EXPECT_EQ(unlocks, 0);
    engine.Tick(dt); // 2 more seconds inside
    EXPECT_EQ(unlocks, 1);
    // Opening the lock also switches its object off.
    EXPECT_FALSE(rootObject->ActiveSelf());
}

TEST_F(CircularUnlockerTest, OutsideFromTheStartStaysAtZeroAndCountsWhileTheClockIsStopped) {
    Reveal();
    PlaceHead(300);
    engine.Run(5, dt);
    // Time outside cannot push the timer below zero, otherwise it would stand at -0.625 s and
    // delay the unlocking.
    EXPECT_EQ(lock->Timer(), 0);
    EXPECT_FLOAT_EQ(lock->ProgressRatio(), 0);
    engine.SetTimeScale(0); // the game's clock stops; the lock's does not
    PlaceHead(0);
    // 24 frames of 1/8 s make the full 3 s, although the scaled time does not advance.
    engine.Run(24, dt);
    EXPECT_EQ(unlocks, 1);
}

TEST_F(CircularUnlockerTest, ARearmedLockStartsFromAnEmptyGauge) {
    Reveal();
    PlaceHead(0);
    engine.Run(24, dt);
    ASSERT_EQ(unlocks, 1);
    int locks = 0;
    auto lockSubscription = lock->OnLock().Connect([&] { ++locks; });
    lock->LockFor(3);
    EXPECT_EQ(locks, 1);
    engine.Tick(dt);
    EXPECT_EQ(unlocks, 1); // the previous lock's full gauge does not open it
    // The first frame after LockFor already counts, so there is no second reveal to wait for.
    EXPECT_FLOAT_EQ(lock->ProgressRatio(), dt / 3);
    // Together with the frame above this makes 24, or 3 s again.
    engine.Run(23, dt);
    EXPECT_EQ(unlocks, 2);
}

TEST_F(CircularUnlockerTest, AZeroDurationOpensAtTheFirstCountingFrame) {
    lock->Duration = 0;
    // A zero duration gives a ratio of 0, not a division by zero.
    EXPECT_FLOAT_EQ(lock->ProgressRatio(), 0);
    // Far outside the radius, yet a lock of zero length still opens, though not before the reveal
    // is over.
    PlaceHead(500);
    Reveal();
    EXPECT_EQ(unlocks, 0);
    engine.Tick(dt);
    EXPECT_EQ(unlocks, 1);
}

TEST_F(CircularUnlockerTest, SideHintsShowBeyondSeventyUnits) {
    auto& hints = *rootObject;
    auto& advert = hints.AddComponent<UnlockAdvertisement>();
    engine::SceneObject* shown[4] = {&hints.CreateChild("FrontClose"), &hints.CreateChild("FrontFar"),
                                     &hints.CreateChild("Right"), &hints.CreateChild("Left")};
    advert.FrontClose = shown[0]->Handle();
    advert.FrontFar = shown[1]->Handle();
    advert.Right = shown[2]->Handle();
    advert.Left = shown[3]->Handle();
    lock->Duration = 100;
    struct Row {
        float offset;
        bool right;
        bool left;
    };
    // The hint names the way to move: a head at -71 is too far left and shows Right, 71 shows
    // Left, and exactly 70 shows neither. The three frames end 0.25 s after the first, so hints do
    // not wait for the reveal.
    for (const Row& row : {Row{-71, true, false}, Row{70, false, false}, Row{71, false, true}}) {
        PlaceHead(row.offset);
        engine.Tick(dt);
        EXPECT_FALSE(shown[0]->ActiveSelf());
        EXPECT_FALSE(shown[1]->ActiveSelf());
        EXPECT_EQ(shown[2]->ActiveSelf(), row.right) << row.offset;
        EXPECT_EQ(shown[3]->ActiveSelf(), row.left) << row.offset;
    }
}

} // namespace
} // namespace Havlora
