/*
 * Takes a coin through its two phases, attraction to a slot and fading out, and checks movement,
 * alpha, pausing and destruction. Until a phase is entered, the physics body moves the coin.
 * Attraction removes the body and moves the object itself towards the slot; the fade lowers the
 * alpha of the sprites over a duration and destroys the coin once that has passed. Frames share a
 * step length that a test may change.
 */
#include "game/collectibles/Collectible.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "support/ConsoleLog.h"

namespace {

using Havlora::Collectible;
using Havlora::TovixObject;

// A coin with a body and two sprites (its own and a child's), at (0, 0, 0).
class CoinTest : public ::testing::Test {
protected:
    CoinTest() {
        auto& object = engine.CreateObject("Coin");
        coin = &object.AddComponent<Collectible>();
        body = &object.AddComponent<engine::Rigidbody2D>();
        // Without gravity the body moves by its velocity alone, which keeps the expected positions
        // simple.
        body->gravityScale = 0;
        own = &object.AddComponent<engine::SpriteRenderer>();
        child = &object.CreateChild("glow").AddComponent<engine::SpriteRenderer>();
        own->color = {0.2f, 0.4f, 0.6f, 1};
        subscription = coin->OnDestroyObject().Connect([this](TovixObject&) { ++destroyed; });
        engine.Tick(dt); // the coin starts
    }

    engine::SceneObject& Object() { return coin->Object(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Tick(dt);
        }
    }
    // The duration is written to the coin directly, so each test can choose its own.
    void StartFade(float duration) {
        coin->CurrentState().ChangeState(coin->Fade());
        coin->CurrentDuration = duration;
    }

    // Not constant: the fade test switches to 60 frames a second after the coin has started.
    float dt = 0.1f;
    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    Collectible* coin = nullptr;
    engine::Rigidbody2D* body = nullptr;
    engine::SpriteRenderer* own = nullptr;
    engine::SpriteRenderer* child = nullptr;
    engine::Subscription subscription;
    int destroyed = 0;
};

TEST_F(CoinTest, CreatedWithItsTwoPhasesAndNoCurrentOne) {
    EXPECT_EQ(coin->Speed, 10);
    // With no phase entered, CurrentState() can still be asked for its name, which is "NULL".
    EXPECT_EQ(coin->CurrentState().GetName(), "NULL");
    EXPECT_EQ(coin->Attract()->Name, "Attract");
    EXPECT_EQ(coin->Attract()->End, nullptr);
    EXPECT_EQ(coin->Fade()->Name, "Fade");
    EXPECT_EQ(coin->Renderers().size(), 2u);
    // Meanwhile its body moves it.
    body->velocity = {1, 0};
    Frames(1);
    EXPECT_NEAR(Object().position.x, 0.1f, 1e-5f);
}

TEST_F(CoinTest, AttractDropsTheBodyAndPullsInAStraightLineWithoutOvershoot) {
    body->velocity = {0, 5};
    auto& slot = engine.CreateObject("Slot");
    // One frame covers 300 x 0.1 = 30 units, more than the distance, so the coin must stop exactly
    // on the slot instead of passing it.
    slot.position = {3, 4, -20}; // 20.6 units away, within one frame at 300 per second
    coin->Speed = 300;
    coin->StartAttractState(slot.Handle());
    EXPECT_EQ(coin->CurrentState().GetName(), "Attract");
    EXPECT_EQ(coin->AnchorSlot().lock().get(), &slot);
    Frames(1);
    EXPECT_EQ(Object().GetComponent<engine::Rigidbody2D>(), nullptr);
    EXPECT_EQ(Object().position, (engine::Vector3{3, 4, -20}));

    // It follows a moving slot by at most Speed x dt per frame.
    coin->Speed = 10;
    slot.position = {3, 14, -20};
    Frames(1);
    EXPECT_NEAR(Object().position.y, 5.0f, 1e-4f);
    EXPECT_EQ(Object().position.x, 3);
}

TEST_F(CoinTest, FadeLowersEveryAlphaKeepsColourAndDestroysOnceTimedOut) {
    // 0.5 s at 60 frames a second: about 1/30 less alpha per frame.
    dt = 1.0f / 60.0f;
    // The shared pointer keeps the sprite alive, so its colour can still be checked when the coin
    // is gone. The child's sprite is read only in frames before that.
    const auto keep = own->WeakFromThis<engine::SpriteRenderer>().lock(); // read after the coin goes
    StartFade(0.5f);
    float time = 0;
    int frames = 0;
    // The loop follows the summed time instead of a fixed frame count, because rounding decides
    // whether the sum passes 0.5 s on frame 30 or 31. The limit of 100 ends the test if the coin
    // is never destroyed.
    while (destroyed == 0 && frames < 100) {
        Frames(1);
        ++frames;
        time += dt;
        if (time <= 0.5f) {
            ASSERT_NEAR(own->color.a, 1.0f - time / 0.5f, 1e-4f) << frames;
            ASSERT_EQ(child->color.a, own->color.a);
        }
    }
    // Destroyed in the frame its time passed 0.5 s, never before.
    EXPECT_GT(time, 0.5f);
    EXPECT_LE(time - dt, 0.5f);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(own->color.r, 0.2f);
    EXPECT_EQ(own->color.b, 0.6f);
    EXPECT_EQ(engine.Find("Coin"), nullptr);
}

TEST_F(CoinTest, ZeroDurationDestroysAtTheFirstFadeStep) {
    const auto keep = own->WeakFromThis<engine::SpriteRenderer>().lock(); // read after the coin goes
    StartFade(0);
    Frames(1);
    EXPECT_EQ(destroyed, 1);
    // The time is up before any alpha is lowered, so the sprite is still opaque.
    EXPECT_EQ(own->color.a, 1);
}

TEST_F(CoinTest, PausedCoinKeepsItsPositionAndAlpha) {
    auto& slot = engine.CreateObject("Slot");
    // The slot is 50 units away at 1 unit per frame, so the coin is still under way when paused
    // and has not simply arrived.
    slot.position = {50, 0, 0};
    coin->StartAttractState(slot.Handle());
    Frames(1);
    coin->Pause(true);
    const auto held = Object().position;
    Frames(5);
    EXPECT_EQ(Object().position, held);

    coin->Pause(false);
    StartFade(1);
    Frames(2);
    coin->Pause(true);
    const float alpha = own->color.a;
    // These frames last 2 s, twice the fade's duration, so a timer running on during the pause
    // would have destroyed the coin.
    Frames(20);
    EXPECT_EQ(own->color.a, alpha);
    EXPECT_EQ(destroyed, 0);
    EXPECT_TRUE(coin->IsPaused());
}

TEST(CollectibleTest, CoinWithoutSpritesReportsItAndStillTimesOut) {
    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    auto& coin = engine.CreateObject("Bare").AddComponent<Collectible>();
    engine.Tick(0.1f);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Collectible : No SpriteRenderer"});
    coin.CurrentState().ChangeState(coin.Fade());
    coin.CurrentDuration = 0.2f;
    // Two frames only reach the 0.2 s; the third passes it and the coin goes, with no sprite to
    // fade.
    engine.Run(3, 0.1f);
    EXPECT_EQ(engine.Find("Bare"), nullptr);
}

} // namespace
