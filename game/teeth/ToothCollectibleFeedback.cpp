/*
 * Throws coins from the teeth while the objective zone is being completed, then gathers them in a
 * ring and flies them to the score counter. The throwing follows the tooth events, while the ring
 * and the flight are two states run from Update. Leaving the zone starts the ring, its end starts
 * the flight, and the end of the flight raises the score event. Each coin's entry carries a
 * credited mark shared by the flight and the game-end path, so that it is counted once. A release
 * first lets a last flight finish before the base class releases.
 */
#include "game/teeth/ToothCollectibleFeedback.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/utils/GameObjectExtensions.h"
#include "core/utils/ListExtensions.h"
#include "engine/Engine.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/collectibles/Collectible.h"
#include "game/loop/TovixGame.h"
#include "game/session/GameDataManager.h"
#include "game/teeth/Tooth.h"

namespace Havlora {

namespace {

// Coins, anchor and ring are drawn in front of the teeth.
const engine::Vector3 frontOffset{0, 0, -20};

engine::Vector2 Flat(const engine::Vector3& v) {
    return {v.x, v.y};
}

} // namespace

// Without a TovixGame the feedback still works, but nothing forces the credit at game end and Fire
// skips its objective check.
void ToothCollectibleFeedback::Awake() {
    isGameEnd_ = false;
    if (engine::SceneObject* object = GetEngine().Find("TovixGame")) {
        if (auto* game = object->GetComponent<TovixGame>()) {
            tovixgame_ = game->WeakFromThis<TovixGame>();
            gameEndSubscription_ = game->OnGameEnd().Connect([this] { ForceCollectibleForGameEnd(); });
        }
    }
    rotate_ =
        std::make_shared<State>([this] { RotateBegin(); }, [this] { RotateLoop(); }, nullptr, "Attract");
    collect_ = std::make_shared<State>([this] { CollectBegin(); }, [this] { CollectLoop(); },
                                       [this] { CollectEnd(); }, "Collect");
}

void ToothCollectibleFeedback::OnEnable() {
    if (GameDataManager* data = GameDataManager::Instance()) {
        scoreSubscription_ =
            addScoreEvent_.Connect([weak = data->WeakFromThis<GameDataManager>()](std::int32_t count) {
                if (auto live = weak.lock()) {
                    live->AddCollectibles(count);
                }
            });
    }
}

void ToothCollectibleFeedback::OnDisable() {
    scoreSubscription_.Reset();
    // Disabling during a pause leaves the coins and states as they are; otherwise it counts as a
    // release.
    if (!IsPaused()) {
        Release();
    }
}

void ToothCollectibleFeedback::OnDestroy() {
    TovixFeedback::OnDestroy();
    gameEndSubscription_.Reset();
    collectibles_.clear();
    // The anchor is ours; nothing else would ever remove it.
    if (auto anchor = toothAnchor_.lock()) {
        GetEngine().Destroy(*anchor);
    }
}

// The state timers advance only in these loops, so a pause freezes the ring and the flight where
// they are.
void ToothCollectibleFeedback::Update() {
    if (!IsPaused()) {
        currentState_.Loop();
    }
}

bool ToothCollectibleFeedback::Initialize() {
    if (!ToothFeedback::Initialize()) {
        return false;
    }
    // Clearing the mark lets a released feedback throw and reward again.
    isGameEnd_ = false;
    UpdateCollectPosition();
    return true;
}

// Runs in two passes. The first marks the end and starts the flight unless it is already running;
// CollectEnd sees the mark and calls again, and that call reaches the base release.
void ToothCollectibleFeedback::Release() {
    if (isGameEnd_) {
        TovixFeedback::Release();
        return;
    }
    isGameEnd_ = true;
    if (currentState_.Current() != collect_) {
        currentState_.ChangeState(collect_);
    }
}

void ToothCollectibleFeedback::UpdateCollectPosition() {
    // The target found last, while it still is what a search would find first: a target at the
    // origin is asked for again every frame of a collection.
    auto target = scoreTarget_.lock();
    if (!target || target->IsDestroyed() || !target->ActiveInHierarchy() || target->Tag() != ScoreTargetTag) {
        engine::SceneObject* found = GetEngine().FindWithTag(ScoreTargetTag);
        if (found == nullptr) {
            scoreTarget_.reset();
            // collectPosition_ keeps its last value when no target is found.
            return;
        }
        target = found->shared_from_this();
        scoreTarget_ = target;
    }
    collectPosition_ = target->position;
}

float ToothCollectibleFeedback::DeltaTime() const {
    return GetEngine().GetTime().deltaTime;
}

std::vector<Collectible*> ToothCollectibleFeedback::Collectibles() const {
    std::vector<Collectible*> coins;
    for (const Coin& entry : collectibles_) {
        if (auto coin = entry.coin.lock()) {
            coins.push_back(coin.get());
        }
    }
    return coins;
}

// Throwing coins.

void ToothCollectibleFeedback::OnActiveBegin(const Info& info) {
    ToothFeedback::OnActiveBegin(info);
    isActive_ = true;
}

void ToothCollectibleFeedback::OnCompletingBegin(const Info& info) {
    ToothFeedback::OnCompletingBegin(info);
    isActive_ = true;
}

void ToothCollectibleFeedback::OnCompletingLoop(const Info& info) {
    ToothFeedback::OnCompletingLoop(info);
    fireTime_ += DeltaTime();
    if (fireTime_ >= FireRate) {
        // The surplus is dropped: with FireRate 0.5 and frames of 0.2 s, a coin leaves at 0.6 s,
        // and one frame throws at most one.
        fireTime_ = 0;
        Fire();
    }
}

// Gives a random tooth's RealTransform, or this object when there is no objective, no tooth or no
// live anchor.
engine::SceneObject& ToothCollectibleFeedback::RandomTarget() {
    BrushObjective* objective = Objectif();
    if (objective == nullptr || !objective->Teeth() || objective->Teeth()->empty()) {
        return Object();
    }
    const auto& handle = TovixCore::ListExtensions::GetRandomItem(*objective->Teeth(), GetEngine().Rng());
    auto tooth = handle.lock();
    if (!tooth) {
        return Object();
    }
    if (auto real = tooth->RealTransform.lock(); real && !real->IsDestroyed()) {
        return *real;
    }
    return Object();
}

engine::Vector2 ToothCollectibleFeedback::GetRandomDirection(const engine::SceneObject& target) {
    // For an unturned target, r = 0.5 gives (0.5, 1) before normalising, about 27 degrees off
    // straight up.
    const float r = GetEngine().Rng().Range(-0.5f, 0.5f);
    return engine::Normalized(Flat(target.Up()) + Flat(target.Right()) * r);
}

void ToothCollectibleFeedback::Fire() {
    if (isGameEnd_) {
        return;
    }
    if (auto game = tovixgame_.lock(); game && !game->ShouldUpdateObjectives()) {
        return;
    }
    engine::SceneObject& target = RandomTarget();
    const engine::Vector3 position = target.position + frontOffset;
    const engine::Vector2 direction = GetRandomDirection(target);
    if (!CoinPrefab) {
        return;
    }
    engine::SceneObject& root = CoinPrefab(Object());
    root.position = position;
    root.eulerAngles = {};
    Collectible* coin =
        TovixCore::GameObjectExtensions::DoWithComponent<Collectible>(root, [](Collectible&) {});
    if (coin == nullptr) {
        // An object without a Collectible could not be tracked or collected, so it is removed at
        // once.
        GetEngine().Destroy(root);
        return;
    }
    Coin entry;
    entry.coin = coin->WeakFromThis<Collectible>();
    entry.destroyed =
        coin->OnDestroyObject().Connect([this](TovixObject& object) { OnDestoryCollectible(object); });

    TovixCore::GameObjectExtensions::DoWithComponent<engine::Rigidbody2D>(
        root,
        [&](engine::Rigidbody2D& body) { body.AddForce(direction * Force, engine::ForceMode2D::Impulse); });
    const auto children = root.Children();
    for (const auto& child : children) {
        const bool glow = child->Name().find("glow") != std::string::npos;
        TovixCore::GameObjectExtensions::DoWithComponent<engine::SpriteRenderer>(
            *child, [&](engine::SpriteRenderer& renderer) {
                // From index 0, the first coin's glow gets 0 and its other children 1, the next
                // coin 2 and 3, so a later coin lies over an earlier one.
                renderer.sortingOrder = glow ? CollectLayerIndex : CollectLayerIndex + 1;
            });
    }
    CollectLayerIndex += 2;

    AddPausable(entry.coin);
    collectibles_.push_back(std::move(entry));
}

void ToothCollectibleFeedback::OnDestoryCollectible(TovixObject& object) {
    auto it = std::find_if(collectibles_.begin(), collectibles_.end(), [&](const Coin& entry) {
        auto coin = entry.coin.lock();
        return coin && static_cast<TovixObject*>(coin.get()) == &object;
    });
    if (it == collectibles_.end()) {
        return;
    }
    // Must come before the erase, which destroys the handle it reads.
    RemovePausable(it->coin);
    collectibles_.erase(it);
}

// Reward when the objective leaves the zone.

void ToothCollectibleFeedback::OnNormalBegin(const Info& info) {
    ToothFeedback::OnNormalBegin(info);
    RewardProcess();
}

void ToothCollectibleFeedback::OnBrushingBegin(const Info& info) {
    ToothFeedback::OnBrushingBegin(info);
    RewardProcess();
}

void ToothCollectibleFeedback::RewardProcess() {
    // isActive_ is used up here, so one spell as the objective gives one ring, and without such a
    // spell there is none.
    if (isActive_ && !isGameEnd_) {
        currentState_.ChangeState(rotate_);
        isActive_ = false;
    }
}

// Attract: the coins gather in a turning ring.

engine::Vector3 ToothCollectibleFeedback::GetPointAroundTooth(float ratio, int total,
                                                              const engine::SceneObject& point) const {
    // One coin sits on the centre, two to five use half the radius, six or more the full one.
    float radius = 0;
    if (total >= 6) {
        radius = RotateRadius;
    } else if (total >= 2) {
        radius = RotateRadius * 0.5f;
    }
    const engine::Vector3 offset = engine::RotateAbout(point.Up() * radius, point.Forward(), ratio * 360.0f);
    return point.position + offset + frontOffset;
}

void ToothCollectibleFeedback::RotateBegin() {
    rotateTime_ = 0;
    engine::SceneObject& tooth = RandomTarget();
    engine::SceneObject& anchor = GetEngine().CreateObject("CollectibleAnchor");
    anchor.position = tooth.position + frontOffset;
    toothAnchor_ = anchor.Handle();

    const auto coins = Collectibles();
    const int n = static_cast<int>(coins.size());
    // Six coins stand 60 degrees apart. With no coins the loop is skipped, so n is never a zero
    // divisor.
    for (int i = 0; i < n; ++i) {
        engine::SceneObject& slot = anchor.CreateChild("Collectible" + std::to_string(i));
        slot.position = GetPointAroundTooth(static_cast<float>(i) / static_cast<float>(n), n, tooth);
        // Up towards the anchor: the z turn whose up axis (-sin, cos) is that direction.
        const engine::Vector3 up = engine::Normalized(anchor.position - slot.position);
        // A lone coin's slot lies on the anchor and has no direction to turn to. A slot right of
        // the anchor has up (-1, 0), so z becomes atan2(1, 0), 90 degrees.
        if (engine::SqrMagnitude(up) > 0) {
            slot.eulerAngles.z = std::atan2(-up.x, up.y) * 57.29578f;
        }
        coins[static_cast<std::size_t>(i)]->StartAttractState(slot.Handle());
    }
}

void ToothCollectibleFeedback::RotateLoop() {
    rotateTime_ += DeltaTime();
    if (rotateTime_ >= RotateDuration) {
        currentState_.ChangeState(collect_);
        return;
    }
    RotateAnchor();
}

void ToothCollectibleFeedback::RotateAnchor() {
    // Held at 0 while the ring turns, so the wait for the next throw starts over afterwards.
    fireTime_ = 0;
    auto anchor = toothAnchor_.lock();
    if (!anchor) {
        return;
    }
    // One full turn over RotateDuration: with 2 s and a frame of 0.1 s this is 18 degrees.
    const float degrees = 360.0f / RotateDuration * DeltaTime();
    const engine::Vector3 axis = anchor->Forward();
    anchor->eulerAngles.z += degrees;
    // Children keep their own world positions, so the ring is turned point by point.
    for (const auto& slot : anchor->Children()) {
        slot->position =
            anchor->position + engine::RotateAbout(slot->position - anchor->position, axis, degrees);
        slot->eulerAngles.z += degrees;
    }
}

// Collect: the coins fly to the score counter while they fade.

void ToothCollectibleFeedback::CollectBegin() {
    collectTime_ = 0;
    collectCount_ = 0;
    for (Coin& entry : collectibles_) {
        auto coin = entry.coin.lock();
        if (!coin) {
            continue;
        }
        // A coin thrown after the ring was made has no ring point: it flies from where it is.
        auto slot = coin->AnchorSlot().lock();
        if (slot && !slot->IsDestroyed()) {
            entry.from = slot->position;
        } else {
            coin->StopPhysics();
            entry.from = coin->Object().position;
        }
        // Marks the coins of this flight; one thrown later stays unmarked and waits for the next
        // collection.
        entry.collecting = true;
        coin->CurrentState().ChangeState(coin->Fade());
        coin->CurrentDuration = CollectDuration;
        // Coins already credited at game end still fly but add nothing to the count.
        if (!entry.credited) {
            ++collectCount_;
        }
    }
}

void ToothCollectibleFeedback::CollectLoop() {
    collectTime_ += DeltaTime();
    if (collectTime_ >= CollectDuration) {
        currentState_.End();
        return;
    }
    // The zero vector stands for a target not found yet, so a target that appears during the
    // flight is still used.
    if (collectPosition_ == engine::Vector3{}) {
        UpdateCollectPosition();
    }
    const float t = collectTime_ / CollectDuration;
    for (const Coin& entry : collectibles_) {
        auto coin = entry.coin.lock();
        if (!coin || !entry.collecting) {
            continue;
        }
        engine::SceneObject& object = coin->Object();
        // Keeps the coin's own z, so its depth does not change on the way to the counter.
        const engine::Vector3 target{collectPosition_.x, collectPosition_.y, object.position.z};
        object.position = engine::Lerp(entry.from, target, t);
    }
}

void ToothCollectibleFeedback::CollectEnd() {
    // The count was taken at the start, so a coin destroyed during the flight still counts.
    addScoreEvent_.Raise(collectCount_);
    // Coins still fading are credited now; a game end in their last frames must not count them.
    for (Coin& entry : collectibles_) {
        if (entry.collecting) {
            entry.credited = true;
            entry.collecting = false;
        }
    }
    CollectLayerIndex = 0;
    if (auto anchor = toothAnchor_.lock()) {
        GetEngine().Destroy(*anchor);
    }
    // Second pass of a release that was waiting for this flight.
    if (isGameEnd_) {
        Release();
    }
}

// End of the game.

void ToothCollectibleFeedback::ForceCollectibleForGameEnd() {
    std::int32_t count = 0;
    for (Coin& entry : collectibles_) {
        if (entry.credited || entry.coin.expired()) {
            continue;
        }
        entry.credited = true;
        ++count;
        // Counted by the running collection too: its end must not credit it again.
        if (entry.collecting) {
            --collectCount_;
        }
    }
    // With 5 uncredited coins of which 3 are flying, this raises 5 and collectCount_ has gone from
    // 3 to 0, so CollectEnd adds nothing more.
    addScoreEvent_.Raise(count);
}

} // namespace Havlora
