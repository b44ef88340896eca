#pragma once

#include <cstdint>
#include <vector>

#include "core/utils/ComponentTools.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"
#include "engine/scene/Prefab.h"
#include "game/collectibles/StateGraph.h"
#include "game/teeth/ToothFeedback.h"

namespace TovixHavlora {
class TovixGame;
}

namespace Havlora {

using TovixHavlora::TovixGame;
class Collectible;
class TovixObject;

// What the world's template sets.
struct ToothCollectibleFeedbackFields {
    // The coin thrown; its root carries a Collectible.
    engine::Prefab CoinPrefab;
    // Counted Completing seconds between two coins.
    float FireRate = 0.5f;
    // Strength of the impulse that throws a coin.
    float Force = 5;
    // Radius of the coin ring, in world units.
    float RotateRadius = 2;
    // Seconds of the ring's one full turn.
    float RotateDuration = 1;
    // Seconds of the flight to the score counter, and of each coin's fade.
    float CollectDuration = 0.7f;
};

// Throws coins out of the zone's teeth while it is brushed well; once the objective moves on,
// gathers them in a turning ring around a tooth ("Attract"), then flies them to the score
// counter ("Collect") and credits them to the game's data.
class ToothCollectibleFeedback
    : public TovixCore::Copyable<ToothCollectibleFeedback, ToothCollectibleFeedbackFields, ToothFeedback> {
public:
    // Drawing order of the next coin, shared by every instance; each coin takes two.
    static inline int CollectLayerIndex = 0;
    // The tag of the score counter the coins fly to.
    static constexpr const char* ScoreTargetTag = "ScoreTarget";

    bool Initialize() override;
    // At the game's end the remaining coins are collected first; the second call (from the end
    // of that collection) releases the feedback.
    void Release() override;

    void OnActiveBegin(const Info& info) override;
    void OnCompletingBegin(const Info& info) override;
    void OnCompletingLoop(const Info& info) override;
    void OnNormalBegin(const Info& info) override;
    void OnBrushingBegin(const Info& info) override;

    // Credits at once the coins not credited yet; their collection then credits nothing more.
    void ForceCollectibleForGameEnd();

    // Raised with a number of coins to credit.
    engine::Sink<std::int32_t> AddScoreEvent() { return engine::Sink<std::int32_t>(addScoreEvent_); }

    // Ring point `ratio` of a ring of `total` coins around `point`.
    engine::Vector3 GetPointAroundTooth(float ratio, int total, const engine::SceneObject& point) const;
    void UpdateCollectPosition();

    // The coins thrown and not yet destroyed, oldest first.
    std::vector<Collectible*> Collectibles() const;
    const engine::ObjectHandle& ToothAnchor() const { return toothAnchor_; }
    float FireTime() const { return fireTime_; }
    float RotateTime() const { return rotateTime_; }
    float CollectTIme() const { return collectTime_; }
    bool IsActive() const { return isActive_; }
    bool IsGameEnd() const { return isGameEnd_; }
    const StateGraph& CurrentState() const { return currentState_; }
    engine::Vector3 CollectPosition() const { return collectPosition_; }
    std::int32_t CollectCount() const { return collectCount_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Coin {
        engine::ComponentHandle<Collectible> coin;
        engine::Subscription destroyed;
        // Counted by a credit already (a collection's end, or the game's end).
        bool credited = false;
        // In the running collection, flying from `from`.
        bool collecting = false;
        engine::Vector3 from;
    };

    void Fire();
    engine::Vector2 GetRandomDirection(const engine::SceneObject& target);
    // A random tooth's effect object, or the feedback's own object.
    engine::SceneObject& RandomTarget();
    void RotateAnchor();
    void RewardProcess();
    void RotateBegin();
    void RotateLoop();
    void CollectBegin();
    void CollectLoop();
    void CollectEnd();
    void OnDestoryCollectible(TovixObject& object);
    float DeltaTime() const;

    engine::Event<std::int32_t> addScoreEvent_;
    engine::Subscription scoreSubscription_;
    engine::Subscription gameEndSubscription_;
    std::vector<Coin> collectibles_;
    engine::ObjectHandle toothAnchor_;
    float fireTime_ = 0;
    float rotateTime_ = 0;
    float collectTime_ = 0;
    bool isActive_ = false;
    bool isGameEnd_ = false;
    StateGraph currentState_;
    StateGraph::StatePtr rotate_;
    StateGraph::StatePtr collect_;
    engine::Vector3 collectPosition_;
    engine::ObjectHandle scoreTarget_;
    std::int32_t collectCount_ = 0;
    engine::ComponentHandle<TovixGame> tovixgame_;
};

} // namespace Havlora
