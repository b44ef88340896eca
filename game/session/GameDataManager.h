#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bridge/ar/ARMasks.h"
#include "bridge/device/UlvoToothbrushZone.h"
#include "bridge/tracking/ToothbrushPosition.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "game/session/TovixGameConfig.h"

namespace TovixHavlora {
class TovixGame;
}

namespace Havlora {

using TovixHavlora::TovixGame;

// What one brushing game accumulates: combo and coin multiplier, coins, zone states, boss time,
// special reward and won mask. One per run: the first copy is the instance and is kept across
// scene loads; a later copy destroys its own scene object.
class GameDataManager : public engine::Component {
public:
    enum class CleanState : std::int32_t { Dirty = 0, WeakClean = 1, Clean = 2 };
    using MaskPtr = std::shared_ptr<const ARMasks>;
    using Masks_t = std::vector<MaskPtr>;

    static constexpr std::int32_t MaxCombo = 7;
    static constexpr std::int32_t NbBossPerGame = 1;
    static constexpr const char* brushingTimeKey = "brushingTime";
    static constexpr const char* languageSavedKey = "languageSaved";
#ifdef TOVIX_TESTER_BUILD
    // The game length a tester chose in the secret menu; it wins over the parents' one.
    static constexpr const char* timerCheatKey = "timerCheat";
#endif

    // Class-wide, so views need no instance to listen.
    static inline engine::Event<> OnComboEvent;
    static inline engine::Event<> OnComboResetEvent;
    static inline engine::Event<std::int32_t> OnCollectiblesCountChange;
    static inline engine::Event<> OnBossSpawn;

    // Reads its configuration from the engine's assets when it wakes.
    GameDataManager() = default;
    explicit GameDataManager(TovixGameConfig config) : givenConfig_(config) {}
    ~GameDataManager() override;

    // The live instance; null before the first copy wakes and once it is gone.
    static GameDataManager* Instance() { return instance_; }

    // Lifetime and game.
    // Also applies the current profile's settings, so the game counts down its own length.
    void AttachToGame(TovixGame& game);
    // The game went before its end: nothing is called on it afterwards.
    void DetachFromGame(const TovixGame& game);
    void OnGameStart();
    void OnGameEnd();
    void ResetValues();

    // Queries and accessors.
    TovixGameConfig& GameConfig() { return config_; }
    const TovixGameConfig& GameConfig() const { return config_; }
    // As configured, before any profile's own brushing time.
    const TovixGameConfig& ConfiguredGameConfig() const { return assetConfig_; }
    float SessionTime() const;
    bool IsThresholdMet(float threshold, float time) const;
    bool IsGoodThresholdMet() const;
    bool IsBadThresholdMet() const;
    static ToothbrushPosition UlvoToTovixPosition(UlvoToothbrushZone zone);

    std::int32_t ComboIndex = 0;
    bool IsSpecialRewardAvailable = false;
    bool IsSpecialRewardCollected = false;
    std::int32_t MaxComboValue = 0;
    std::int32_t CollectiblesCount = 0;
    // The mask of the current game's boss; cleared at each game start.
    MaskPtr currentMask;

    float ComboRatio() const { return comboRatio_; }
    std::int32_t ComboStepValue() const { return comboStepValue_; }
    float BossTimer() const { return bossTimer_; }
    const std::map<std::int32_t, float>& ComboValues() const { return comboValues_; }
    const std::string& ProfileID() const { return profileID_; }
    bool HasGame() const { return !game_.expired(); }

    // Combo and coins.
    void UpdateCombo();
    void BrokenCombo();
    void AddCollectibles(std::int32_t count);

    // Zones.
    void UpdateToothState(ToothbrushPosition position, CleanState state);
    // Dirty for a zone that is not recorded.
    CleanState GetToothState(ToothbrushPosition position) const;

    // Boss; false without an attached game.
    bool ShouldDisplayBoss() const;
    void BossSpawn();

    // Masks; a missing bank or world gives none.
    void UnlockMaskObject(const MaskPtr& mask);
    MaskPtr GetUnlockMask() const { return unlockMask_.first; }
    MaskPtr ShouldDisplayNewFilter();
    Masks_t GetUnlockableMaskList() const;
    // Null when nothing is unlockable.
    MaskPtr GetRandomMask() const;
    MaskPtr getMaskByID(const std::string& id) const;
    // Null when the current world's entry lists no mask.
    MaskPtr GetMaskByUnavailable() const;
    // The mask the game end may award: this game's boss's mask, when it is one of the played
    // world's masks; otherwise none (no boss this game, or a mask of another world).
    MaskPtr BossMaskOfPlayedWorld() const;

    // Special reward.
    bool IsSpecialRewardSpawnable() const;
    void RewardCurrentlyAvailable() { IsSpecialRewardAvailable = false; }
    void UnlockReward() { IsSpecialRewardCollected = true; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The brushing time (a tester's choice first, in tester builds) and language saved for the
    // current profile.
    void ApplyProfileSettings();

    static inline GameDataManager* instance_ = nullptr; // non-owning: the first live copy

    std::optional<TovixGameConfig> givenConfig_;
    TovixGameConfig assetConfig_; // as configured, before a profile's brushing time
    TovixGameConfig config_;
    std::pair<MaskPtr, bool> unlockMask_{nullptr, false};
    std::weak_ptr<TovixGame> game_;
    engine::Subscription startSubscription_;
    engine::Subscription endSubscription_;
    float bossTimer_ = 0;
    float comboRatio_ = 1;
    std::int32_t comboStepValue_ = 0;
    std::map<std::int32_t, float> comboValues_;
    std::map<ToothbrushPosition, CleanState> toothStates_;
    std::string profileID_;
};

} // namespace Havlora
