#include "game/teeth/ToothCollectibleFeedback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/utils/ComponentTools.h"
#include "engine/Engine.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/collectibles/Collectible.h"
#include "game/loop/ScriptedGame.h"
#include "game/objectives/BrushObjective.h"
#include "game/session/GameDataManager.h"
#include "game/teeth/Tooth.h"
#include "support/ConsoleLog.h"

namespace {

using engine::Vector3;
using Havlora::BrushObjective;
using Havlora::Collectible;
using Havlora::EBrushStateType;
using Havlora::GameDataManager;
using Havlora::ToothbrushPosition;
using Havlora::ToothCollectibleFeedback;

// The coin of the world's template: a body without gravity, a glow and a body sprite.
engine::SceneObject& BuildCoin(engine::SceneObject& parent) {
    auto& root = parent.CreateChild("Coin");
    root.AddComponent<Collectible>();
    root.AddComponent<engine::Rigidbody2D>().gravityScale = 0;
    root.CreateChild("coin_glow").AddComponent<engine::SpriteRenderer>();
    root.CreateChild("coin_body").AddComponent<engine::SpriteRenderer>();
    return root;
}

// Steps the zone's objective each frame, before the teeth update, as the game's loop does.
class Loop : public engine::Component {
public:
    std::function<void()> step;

protected:
    void Update() override {
        if (step) {
            step();
        }
    }
};

// One zone of one tooth at the origin whose effect point is (4, 2, 0), carrying the feedback;
// the game's data (combo ratio 1) and a scripted game beside it. No score target yet.
struct Zone {
    static constexpr float dt = 0.1f;

    Zone() {
        ToothCollectibleFeedback::CollectLayerIndex = 0;
        data =
            &engine.CreateObject("GameDataManager").AddComponent<GameDataManager>(Havlora::TovixGameConfig{});
        game = &engine.CreateObject("TovixGame").AddComponent<Havlora::test::ScriptedGame>();
        engine.CreateObject("Loop").AddComponent<Loop>().step = [this] {
            if (objective) {
                objective->UpdateObjectif(engine);
            }
        };
        auto& object = engine.CreateObject("Tooth");
        auto& effect = engine.CreateObject("Effect");
        effect.position = {4, 2, 0};
        auto& tooth = object.AddComponent<Havlora::Tooth>();
        tooth.position = ToothbrushPosition::HAUT_DROITE;
        tooth.RealTransform = effect.Handle();
        feedback = &object.AddComponent<ToothCollectibleFeedback>();
        weak = feedback->WeakFromThis<ToothCollectibleFeedback>();
        feedback->CoinPrefab = BuildCoin;
        feedback->AddScoreEvent().Add([this](std::int32_t count) { raised.push_back(count); });
        objective = std::make_unique<BrushObjective>(
            ToothbrushPosition::HAUT_DROITE, Havlora::TeethList{tooth.WeakFromThis<Havlora::Tooth>()});
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Tick(dt);
        }
    }
    void Set(EBrushStateType state) { objective->SetCurrentStateID(state); }
    // Brushed well for `frames` frames: one coin every five.
    void Complete(int frames) {
        Set(EBrushStateType::Completing);
        Frames(frames);
    }
    // "GONE" once the feedback was released.
    std::string Phase() const {
        auto live = weak.lock();
        return live ? live->CurrentState().GetName() : "GONE";
    }
    std::size_t Coins() const { return feedback->Collectibles().size(); }
    engine::SceneObject* Anchor() const { return feedback->ToothAnchor().lock().get(); }
    // Frames until the feedback has no phase or is gone (at most 100).
    void RunOut() {
        for (int i = 0; i < 100 && Phase() != "NULL" && Phase() != "GONE"; ++i) {
            Frames(1);
        }
    }

    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    GameDataManager* data = nullptr;
    Havlora::test::ScriptedGame* game = nullptr;
    ToothCollectibleFeedback* feedback = nullptr;
    std::weak_ptr<ToothCollectibleFeedback> weak;
    std::unique_ptr<BrushObjective> objective;
    std::vector<std::int32_t> raised;
};

class ToothCollectibleFeedbackTest : public ::testing::Test, public Zone {};

TEST_F(ToothCollectibleFeedbackTest, ThrowsACoinWhenCountedTimeReachesTheRateAndDropsTheExcess) {
    // Frames of 0.2 s: 0.2, 0.4, 0.6 -> a coin, back to 0 (not 0.1), so the next after three more.
    Set(EBrushStateType::Completing);
    std::vector<std::size_t> coins;
    for (int i = 0; i < 6; ++i) {
        engine.Tick(0.2f);
        coins.push_back(Coins());
    }
    EXPECT_EQ(coins, (std::vector<std::size_t>{0, 0, 1, 1, 1, 2}));
    EXPECT_EQ(feedback->FireTime(), 0);
    EXPECT_TRUE(feedback->IsActive());
}

TEST_F(ToothCollectibleFeedbackTest, TenSecondsOfCompletingThrowTwentyCoins) {
    Complete(100);
    EXPECT_EQ(Coins(), 20u);
}

TEST_F(ToothCollectibleFeedbackTest, CoinStartsInFrontOfTheEffectPointWithAnUpwardKickAndItsDrawingOrder) {
    Complete(5);
    ASSERT_EQ(Coins(), 1u);
    Collectible& first = *feedback->Collectibles()[0];
    auto* body = first.Object().GetComponent<engine::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    // Up plus at most half of right, normalised, times Force 5.
    EXPECT_NEAR(std::hypot(body->velocity.x, body->velocity.y), 5.0f, 1e-4f);
    EXPECT_GT(body->velocity.y, 0);
    EXPECT_LE(std::abs(body->velocity.x), 0.5f * body->velocity.y + 1e-5f);
    // Thrown at (4, 2, -20), then moved by its body in the same frame.
    EXPECT_EQ(first.Object().position.z, -20);
    EXPECT_NEAR(first.Object().position.x, 4 + body->velocity.x * dt, 1e-4f);
    EXPECT_NEAR(first.Object().position.y, 2 + body->velocity.y * dt, 1e-4f);

    Frames(5);
    ASSERT_EQ(Coins(), 2u);
    std::vector<int> orders;
    for (Collectible* coin : feedback->Collectibles()) {
        for (const auto& child : coin->Object().Children()) {
            orders.push_back(child->GetComponent<engine::SpriteRenderer>()->sortingOrder);
        }
    }
    EXPECT_EQ(orders, (std::vector<int>{0, 1, 2, 3})); // glow under body, newer over older
    EXPECT_EQ(ToothCollectibleFeedback::CollectLayerIndex, 4);

    // The coins pause with the feedback.
    feedback->Pause(true);
    for (Collectible* coin : feedback->Collectibles()) {
        EXPECT_TRUE(coin->IsPaused());
    }
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ToothCollectibleFeedbackTest, NoCoinWhileTheGameHoldsObjectivesOrAfterItsEnd) {
    game->SetShouldUpdateObjectives(false);
    Complete(20);
    EXPECT_EQ(Coins(), 0u);
    game->SetShouldUpdateObjectives(true);
    Frames(5);
    EXPECT_EQ(Coins(), 1u);
    feedback->Release(); // the end sequence
    Frames(6);
    EXPECT_TRUE(feedback->IsGameEnd());
    EXPECT_EQ(Coins(), 1u); // the one coin is being collected, no new one
    EXPECT_EQ(Phase(), "Collect");
}

TEST_F(ToothCollectibleFeedbackTest, CoinWithoutBodyOrChildSpriteIsReportedAndStillCounted) {
    feedback->CoinPrefab = [](engine::SceneObject& parent) -> engine::SceneObject& {
        auto& root = parent.CreateChild("Bare");
        root.AddComponent<Collectible>();
        root.CreateChild("plain");
        return root;
    };
    Complete(5);
    EXPECT_EQ(Coins(), 1u);
    const auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Bare is trying to access a null component of type Rigidbody2D"),
              std::string::npos);
    EXPECT_NE(errors[1].find("plain is trying to access a null component of type SpriteRenderer"),
              std::string::npos);
    Set(EBrushStateType::Normal);
    RunOut();
    EXPECT_EQ(data->CollectiblesCount, 1);
}

TEST_F(ToothCollectibleFeedbackTest, RingRadiusGrowsWithTheNumberOfCoins) {
    struct Case {
        int coins;
        float radius;
    };
    for (Case c : {Case{1, 0.0f}, Case{2, 1.0f}, Case{5, 1.0f}, Case{6, 2.0f}}) {
        SCOPED_TRACE(c.coins);
        auto& point = engine.CreateObject("Point");
        point.position = {1, 1, 0};
        for (int i = 0; i < c.coins; ++i) {
            const Vector3 p = feedback->GetPointAroundTooth(static_cast<float>(i) / c.coins, c.coins, point);
            EXPECT_NEAR(p.z, -20, 1e-5f);
            EXPECT_NEAR(std::hypot(p.x - 1, p.y - 1), c.radius, 1e-4f);
            // Evenly spread, the first straight up the point's up axis.
            const float angle = static_cast<float>(i) * 360.0f / c.coins * 0.017453292f;
            EXPECT_NEAR(p.x, 1 - c.radius * std::sin(angle), 1e-4f);
            EXPECT_NEAR(p.y, 1 + c.radius * std::cos(angle), 1e-4f);
        }
    }
}

TEST_F(ToothCollectibleFeedbackTest, LeavingTheObjectiveGathersTheCoinsInATurningRing) {
    Complete(15); // three coins
    Set(EBrushStateType::Normal);
    EXPECT_EQ(Phase(), "Attract");
    EXPECT_FALSE(feedback->IsActive());
    engine::SceneObject* anchor = Anchor();
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->Name(), "CollectibleAnchor");
    EXPECT_EQ(anchor->position, (Vector3{4, 2, -20}));
    ASSERT_EQ(anchor->Children().size(), 3u);
    const auto coins = feedback->Collectibles();
    for (int i = 0; i < 3; ++i) {
        const auto& slot = anchor->Children()[static_cast<std::size_t>(i)];
        EXPECT_EQ(slot->Name(), "Collectible" + std::to_string(i));
        EXPECT_EQ(coins[static_cast<std::size_t>(i)]->AnchorSlot().lock(), slot);
        EXPECT_EQ(coins[static_cast<std::size_t>(i)]->CurrentState().GetName(), "Attract");
        // Its up axis points to the anchor.
        const Vector3 in = engine::Normalized(anchor->position - slot->position);
        EXPECT_NEAR(slot->Up().x, in.x, 1e-4f);
        EXPECT_NEAR(slot->Up().y, in.y, 1e-4f);
    }
    // One frame turns the ring by 360 / 1 s x 0.1 s = 36 degrees.
    const Vector3 before = anchor->Children()[0]->position - anchor->position;
    Frames(1);
    const Vector3 after = anchor->Children()[0]->position - anchor->position;
    EXPECT_NEAR(engine::Angle(before, after), 36, 1e-2f);
    EXPECT_NEAR(engine::Magnitude(after), 1, 1e-4f);
    // The coins are pulled onto their turning points.
    Frames(8);
    EXPECT_EQ(Phase(), "Attract");
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_LT(engine::Magnitude(coins[i]->Object().position - anchor->Children()[i]->position), 1.5f);
        EXPECT_EQ(coins[i]->Object().GetComponent<engine::Rigidbody2D>(), nullptr);
    }
}

TEST_F(ToothCollectibleFeedbackTest, CollectFliesTheCoinsToTheScoreTargetAndCreditsThem) {
    // The target appears after the feedback was initialized: the collection looks it up again.
    auto& target = engine.CreateObject("Score");
    target.SetTag("ScoreTarget");
    target.position = {10, 20, 0};
    Complete(15);
    Set(EBrushStateType::Brushing);
    Frames(10); // RotateDuration 1 s
    ASSERT_EQ(Phase(), "Collect");
    EXPECT_EQ(feedback->CollectCount(), 3);
    const auto coins = feedback->Collectibles();
    for (Collectible* coin : coins) {
        EXPECT_EQ(coin->CurrentState().GetName(), "Fade");
        EXPECT_NEAR(coin->CurrentDuration, 0.7f, 1e-6f);
    }
    const Vector3 from = coins[0]->AnchorSlot().lock()->position;
    Frames(3);
    EXPECT_EQ(feedback->CollectPosition(), (Vector3{10, 20, 0}));
    const float t = feedback->CollectTIme() / 0.7f;
    EXPECT_NEAR(coins[0]->Object().position.x, from.x + (10 - from.x) * t, 1e-3f);
    EXPECT_NEAR(coins[0]->Object().position.y, from.y + (20 - from.y) * t, 1e-3f);
    EXPECT_EQ(data->CollectiblesCount, 0);

    RunOut();
    EXPECT_EQ(raised, std::vector<std::int32_t>{3});
    EXPECT_EQ(data->CollectiblesCount, 3);
    EXPECT_EQ(Coins(), 0u);
    EXPECT_EQ(engine.Find("CollectibleAnchor"), nullptr);
    EXPECT_EQ(ToothCollectibleFeedback::CollectLayerIndex, 0);
    EXPECT_NE(engine.Find("Tooth"), nullptr); // not the game's end: the feedback stays
}

TEST_F(ToothCollectibleFeedbackTest, ATargetAtTheOriginIsAskedForAgainUntilAnotherOneShows) {
    auto& origin = engine.CreateObject("Origin");
    origin.SetTag("ScoreTarget");
    Complete(15);
    Set(EBrushStateType::Brushing);
    Frames(11);
    ASSERT_EQ(Phase(), "Collect");
    EXPECT_EQ(feedback->CollectPosition(), (Vector3{}));
    // The target found at the origin is hidden and another shown: the next step finds that one.
    origin.SetActive(false);
    auto& shown = engine.CreateObject("Shown");
    shown.SetTag("ScoreTarget");
    shown.position = {10, 20, 0};
    Frames(1);
    EXPECT_EQ(feedback->CollectPosition(), (Vector3{10, 20, 0}));
}

TEST_F(ToothCollectibleFeedbackTest, ActiveZoneWithoutCoinsStillRunsAnEmptyCollection) {
    Set(EBrushStateType::Active);
    Frames(3);
    Set(EBrushStateType::Normal);
    EXPECT_EQ(Phase(), "Attract");
    EXPECT_TRUE(Anchor()->Children().empty());
    RunOut();
    EXPECT_EQ(raised, std::vector<std::int32_t>{0});
    EXPECT_EQ(data->CollectiblesCount, 0);
    // Leaving again without a new Active starts nothing.
    Set(EBrushStateType::Brushing);
    EXPECT_EQ(Phase(), "NULL");
}

TEST_F(ToothCollectibleFeedbackTest, CoinThrownDuringTheRingFliesFromWhereItIs) {
    auto& target = engine.CreateObject("Score");
    target.SetTag("ScoreTarget");
    target.position = {10, 20, 0};
    feedback->FireRate = dt; // the ring's turn resets the count every frame: only a full frame throws
    Complete(1);
    Set(EBrushStateType::Normal);
    Frames(2);
    Complete(1); // the objective is back for one frame: a coin without ring point
    game->SetShouldUpdateObjectives(false);
    ASSERT_EQ(Coins(), 2u);
    Collectible* late = feedback->Collectibles()[1];
    EXPECT_EQ(late->CurrentState().GetName(), "NULL");
    for (int i = 0; i < 20 && Phase() != "Collect"; ++i) {
        Frames(1);
    }
    ASSERT_EQ(Phase(), "Collect");
    // Its body is gone, so only the collection moves it, from its place when the collection began.
    EXPECT_EQ(late->Object().GetComponent<engine::Rigidbody2D>(), nullptr);
    const Vector3 from = late->Object().position;
    Frames(2);
    const float t = feedback->CollectTIme() / 0.7f;
    EXPECT_NEAR(late->Object().position.x, from.x + (10 - from.x) * t, 1e-3f);
    EXPECT_NEAR(late->Object().position.y, from.y + (20 - from.y) * t, 1e-3f);
    RunOut();
    EXPECT_EQ(data->CollectiblesCount, 2);
}

// However far the collection got, every coin of the game is credited once: two collected in
// play, three more around the end.
TEST(ToothCollectibleFeedbackGameEndTest, EveryCoinIsCreditedExactlyOnce) {
    enum class At { NoPhase, Attract, CollectWithCoins, CollectCoinsGone, CollectJustEnded };
    for (At at :
         {At::NoPhase, At::Attract, At::CollectWithCoins, At::CollectCoinsGone, At::CollectJustEnded}) {
        SCOPED_TRACE(static_cast<int>(at));
        Zone f;
        f.Complete(10);
        f.Set(EBrushStateType::Normal);
        f.RunOut();
        ASSERT_EQ(f.data->CollectiblesCount, 2);

        f.Complete(15);
        ASSERT_EQ(f.Coins(), 3u);
        switch (at) {
        case At::NoPhase:
            break;
        case At::Attract:
            f.Set(EBrushStateType::Normal);
            f.Frames(3);
            ASSERT_EQ(f.Phase(), "Attract");
            break;
        case At::CollectWithCoins:
            f.Set(EBrushStateType::Normal);
            f.Frames(12);
            ASSERT_EQ(f.Phase(), "Collect");
            ASSERT_EQ(f.Coins(), 3u);
            break;
        case At::CollectCoinsGone:
            // The coins' fades end a frame before the collection does.
            f.Set(EBrushStateType::Normal);
            for (int i = 0; i < 30 && !(f.Phase() == "Collect" && f.Coins() == 0); ++i) {
                f.Frames(1);
            }
            ASSERT_EQ(f.Phase(), "Collect");
            ASSERT_EQ(f.Coins(), 0u);
            break;
        case At::CollectJustEnded:
            f.Set(EBrushStateType::Normal);
            f.RunOut();
            ASSERT_EQ(f.data->CollectiblesCount, 5);
            break;
        }
        f.game->RaiseGameEnd();
        // The coins present are credited at once; those already faded out wait for their
        // collection's end.
        EXPECT_EQ(f.data->CollectiblesCount, at == At::CollectCoinsGone ? 2 : 5);
        f.feedback->Release();
        f.RunOut();
        EXPECT_EQ(f.Phase(), "GONE");
        EXPECT_EQ(f.data->CollectiblesCount, 5);
        EXPECT_EQ(f.engine.Find("Tooth"), nullptr); // released
        EXPECT_EQ(f.engine.Find("CollectibleAnchor"), nullptr);
    }
}

TEST_F(ToothCollectibleFeedbackTest, DisablingReleasesUnlessPausedAndStopsCrediting) {
    feedback->Pause(true);
    feedback->SetEnabled(false);
    EXPECT_FALSE(feedback->IsGameEnd());
    feedback->Pause(false);
    feedback->SetEnabled(true);
    Complete(5);
    feedback->SetEnabled(false);
    EXPECT_TRUE(feedback->IsGameEnd());
    EXPECT_EQ(Phase(), "Collect");
    game->RaiseGameEnd();
    EXPECT_EQ(data->CollectiblesCount, 0); // no longer wired to the game's data
    EXPECT_EQ(raised, std::vector<std::int32_t>{1});
}

TEST_F(ToothCollectibleFeedbackTest, CopyCarriesTheSixEditorFields) {
    feedback->FireRate = 0.25f;
    feedback->Force = 7;
    feedback->RotateRadius = 3;
    feedback->RotateDuration = 2;
    feedback->CollectDuration = 0.4f;
    auto& other = engine.CreateObject("Other");
    auto& copy = TovixCore::ComponentTools::CopyComponentToObject<Havlora::ToothFeedback>(*feedback, other);
    auto* typed = dynamic_cast<ToothCollectibleFeedback*>(&copy);
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->FireRate, 0.25f);
    EXPECT_EQ(typed->Force, 7);
    EXPECT_EQ(typed->RotateRadius, 3);
    EXPECT_EQ(typed->RotateDuration, 2);
    EXPECT_EQ(typed->CollectDuration, 0.4f);
    ASSERT_TRUE(typed->CoinPrefab);
    EXPECT_NE(typed->CoinPrefab(other).GetComponent<Collectible>(), nullptr);
    EXPECT_EQ(typed->CurrentState().GetName(), "NULL");
}

} // namespace
