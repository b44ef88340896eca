/*
 * Keeps the state of the running game (coins, combo, tooth states, boss time, won mask) in one
 * instance that survives scene loads. Awake loads the configuration and claims the instance;
 * AttachToGame subscribes to a game, whose start notification resets the values and draws the boss
 * time, and whose end notification releases it. The game is held weakly, so time and threshold
 * queries answer 0 or false without one. Mask queries read the save and the current world through
 * ResourcesBank and return empty results when it is absent.
 */
#include "game/session/GameDataManager.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "bridge/backend/HavloraBackendConnector.h"
#include "bridge/profiles/Profile.h"
#include "core/localization/LanguageManager.h"
#include "core/logging/MobileDebugView.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/settings/StoredInt.h"
#include "game/loop/TovixGame.h"
#include "game/objectives/DeviceZoneTable.h"
#include "game/progress/ResourcesBank.h"

namespace Havlora {

namespace {

// Kills in a row to coin multiplier; it steps up at 1, 3 and 6.
const std::map<std::int32_t, float>& ComboLadder() {
    static const std::map<std::int32_t, float> ladder{{0, 1.0f}, {1, 1.2f}, {2, 1.2f}, {3, 1.3f},
                                                      {4, 1.3f}, {5, 1.3f}, {6, 1.4f}, {7, 1.4f},
                                                      {8, 1.4f}, {9, 1.4f}, {10, 1.4f}};
    return ladder;
}

std::string CurrentProfileID() {
    const auto* connector = HavloraBackendConnector::Instance();
    return connector != nullptr ? connector->CurrentProfileIDOrDefault() : Profile::GetID(nullptr);
}

// The current world's entry of the save; none without a bank, a world or an entry.
std::optional<GameData::LevelData> CurrentWorldEntry() {
    auto* bank = ResourcesBank::Instance();
    if (bank == nullptr || !bank->WorldConfig()) {
        return std::nullopt;
    }
    // The save is copied into a local, so the entry is returned by value; a pointer or reference
    // to it would dangle.
    const auto data = bank->GameSaveData();
    const auto& name = bank->WorldConfig()->levelName;
    const auto found = std::find_if(data.Levels.begin(), data.Levels.end(),
                                    [&](const GameData::LevelData& level) { return level.LevelID == name; });
    if (found == data.Levels.end()) {
        return std::nullopt;
    }
    return *found;
}

} // namespace

GameDataManager::~GameDataManager() {
    // Never leave a dangling instance, even when the component goes without OnDestroy.
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void GameDataManager::Awake() {
    // A second manager, such as one in a newly loaded scene, removes its own object and leaves
    // before touching any shared state.
    if (instance_ != nullptr && instance_ != this) {
        GetEngine().Destroy(Object());
        return;
    }
    instance_ = this;
    GetEngine().Scenes().KeepAcrossLoads(Object());
    assetConfig_ = givenConfig_ ? *givenConfig_ : TovixGameConfig::Load(GetEngine().Assets());
    // Order matters: the profile settings overwrite the duration in config_ and fall back to
    // assetConfig_, and ResetValues reads step 0 of the ladder, which would throw on an empty map.
    config_ = assetConfig_;
    comboValues_ = ComboLadder();
    ApplyProfileSettings();
    ResetValues();
}

void GameDataManager::OnDestroy() {
    // A duplicate destroyed by Awake also ends up here and must not clear the instance that is
    // still in use.
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

// Runs at Awake, on attaching and at each game start, so a change of profile between games takes
// effect. Both keys are a prefix plus the profile id. A missing or unknown language leaves the
// current one in place.
void GameDataManager::ApplyProfileSettings() {
    profileID_ = CurrentProfileID();
    const auto& settings = GetEngine().Settings();
    std::string timeKey = brushingTimeKey + profileID_;
#ifdef TOVIX_TESTER_BUILD
    if (const std::string cheatKey = timerCheatKey + profileID_; settings.HasKey(cheatKey)) {
        timeKey = cheatKey;
    }
#endif
    // A profile without its own time plays the configured length, not the previous profile's.
    // A time stored as anything but a number counts as none, never as a game of no length.
    const std::optional<int> stored = engine::StoredInt(settings, timeKey);
    config_.GameDuration = stored ? static_cast<float>(*stored) : assetConfig_.GameDuration;
    const std::string languageKey = languageSavedKey + profileID_;
    if (!settings.HasKey(languageKey)) {
        return;
    }
    const std::string name = settings.GetString(languageKey);
    const ELanguage language = LanguageFromRowName(name);
    if (language == ELanguage::NONE) {
        MobileDebugView::LogWarning("GameDataManager: saved language \"" + name + "\" is not known");
        return;
    }
    if (auto* manager = LanguageManager::Instance()) {
        manager->SetCurrentLanguage(language);
    }
}

void GameDataManager::AttachToGame(TovixGame& game) {
    if (HasGame()) {
        return;
    }
    game_ = game.WeakFromThis<TovixGame>();
    startSubscription_ = game.GameStartNotify().Connect(*this, &GameDataManager::OnGameStart);
    endSubscription_ = game.GameEndNotify().Connect(*this, &GameDataManager::OnGameEnd);
    ApplyProfileSettings();
}

void GameDataManager::DetachFromGame(const TovixGame& game) {
    auto attached = game_.lock();
    // Only a different game that is still alive blocks the detach. When the weak reference has
    // already expired, the subscriptions are dropped all the same.
    if (attached && attached.get() != &game) {
        return;
    }
    startSubscription_.Reset();
    endSubscription_.Reset();
    game_.reset();
}

void GameDataManager::OnGameStart() {
    std::int32_t finished = 0;
    if (auto* bank = ResourcesBank::Instance()) {
        for (const auto& level : bank->GameSaveData().Levels) {
            finished += level.NbFinishedGame;
        }
    }
    // Counts finished games over all worlds of the save: totals of 3, 6 or 9 offer the reward,
    // while 0, 4 or 5 do not.
    IsSpecialRewardAvailable = finished > 0 && finished % 3 == 0;
    IsSpecialRewardCollected = false;
    currentMask.reset();
    ApplyProfileSettings();
    ResetValues();

    const float zone = config_.TimePerZone;
    const float duration = config_.GameDuration;
    if (zone > 0) {
        // The moment is drawn in zone lengths and scaled back to time. With 10 s zones and a 120 s
        // game the draw runs from 2.4 to 7 zones, so the timer lands between 24 and 70 s.
        bossTimer_ = zone * GetEngine().Rng().Range(duration * 0.2f / zone, duration / zone - 5.0f);
    } else {
        // No zone time to count in: the earliest moment the draw allows.
        bossTimer_ = duration * 0.2f;
    }
}

void GameDataManager::OnGameEnd() {
    startSubscription_.Reset();
    endSubscription_.Reset();
    game_.reset();
}

void GameDataManager::ResetValues() {
    CollectiblesCount = 0;
    // A won mask that was never shown is forgotten here; what the bank has recorded is not
    // touched.
    unlockMask_ = {nullptr, false};
    toothStates_ = {{ToothbrushPosition::CENTER, CleanState::Dirty},
                    {ToothbrushPosition::HAUT_GAUCHE, CleanState::Dirty},
                    {ToothbrushPosition::HAUT_DROITE, CleanState::Dirty},
                    {ToothbrushPosition::BAS_GAUCHE, CleanState::Dirty},
                    {ToothbrushPosition::BAS_DROITE, CleanState::Dirty}};
    comboStepValue_ = 0;
    ComboIndex = 0;
    MaxComboValue = 0;
    comboRatio_ = comboValues_.at(0);
}

float GameDataManager::SessionTime() const {
    const auto game = game_.lock();
    return game ? game->SessionTime : 0.0f;
}

bool GameDataManager::IsThresholdMet(float threshold, float time) const {
    // The threshold is a fraction of the zone period and must be exceeded: with 20 s zones, 0.25
    // is met only after more than 5 s.
    return time > config_.TimePerZone * threshold;
}

bool GameDataManager::IsGoodThresholdMet() const {
    const auto game = game_.lock();
    return game && IsThresholdMet(0.25f, game->AccIn);
}

bool GameDataManager::IsBadThresholdMet() const {
    const auto game = game_.lock();
    return game && IsThresholdMet(0.25f, game->AccOut);
}

ToothbrushPosition GameDataManager::UlvoToTovixPosition(UlvoToothbrushZone zone) {
    return GameZoneOf(zone);
}

void GameDataManager::UpdateCombo() {
    ++comboStepValue_;
    // Only a step with a higher multiplier counts. Kills 1, 3 and 6 raise the ratio to 1.2, 1.3
    // and 1.4 and ComboIndex to 1, 2 and 3; kill 2 changes nothing. Past 10 there is no entry, so
    // the ratio stays at 1.4 until BrokenCombo.
    const auto step = comboValues_.find(comboStepValue_);
    if (step == comboValues_.end() || !(step->second > comboRatio_)) {
        return;
    }
    comboRatio_ = step->second;
    ++ComboIndex;
    MaxComboValue = std::max(MaxComboValue, ComboIndex);
    OnComboEvent.Raise();
}

// Resets the current streak but keeps MaxComboValue, which holds the game's best until
// ResetValues.
void GameDataManager::BrokenCombo() {
    comboStepValue_ = 0;
    ComboIndex = 0;
    comboRatio_ = comboValues_.at(0);
    OnComboResetEvent.Raise();
}

void GameDataManager::AddCollectibles(std::int32_t count) {
    const float product = comboRatio_ * static_cast<float>(count);
    // The fraction is dropped on each call and not carried over: at ratio 1.2, 4 coins give 4.8
    // and add 4, and a single coin still adds 1.
    CollectiblesCount += static_cast<std::int32_t>(std::floor(product));
    OnCollectiblesCountChange.Raise(CollectiblesCount);
}

void GameDataManager::UpdateToothState(ToothbrushPosition position, CleanState state) {
    toothStates_[position] = state;
}

GameDataManager::CleanState GameDataManager::GetToothState(ToothbrushPosition position) const {
    const auto found = toothStates_.find(position);
    return found == toothStates_.end() ? CleanState::Dirty : found->second;
}

bool GameDataManager::ShouldDisplayBoss() const {
    const auto game = game_.lock();
    return game && bossTimer_ < config_.GameDuration - game->SessionTime;
}

void GameDataManager::BossSpawn() {
    OnBossSpawn.Raise();
}

void GameDataManager::UnlockMaskObject(const MaskPtr& mask) {
    if (auto* bank = ResourcesBank::Instance()) {
        bank->UnlockMask(mask);
    } else {
        MobileDebugView::LogError("GameDataManager: no ResourcesBank to record the won mask");
    }
    // Set even when no bank could record the mask, so the player is still shown the win.
    unlockMask_ = {mask, true};
}

GameDataManager::MaskPtr GameDataManager::ShouldDisplayNewFilter() {
    if (!unlockMask_.second) {
        return nullptr;
    }
    // Clearing the flag makes this a one-time answer: the next call returns null until another
    // mask is unlocked.
    unlockMask_.second = false;
    return unlockMask_.first;
}

GameDataManager::Masks_t GameDataManager::GetUnlockableMaskList() const {
    Masks_t unlockable;
    auto* bank = ResourcesBank::Instance();
    if (bank == nullptr || !bank->WorldConfig()) {
        return unlockable;
    }
    const auto entry = CurrentWorldEntry();
    const std::int32_t finished = entry ? entry->NbFinishedGame : 0;
    const auto& level = bank->LevelConfig();
    const auto& masks = level.Masks();
    const auto& conditions = level.MaskConditions();
    // Masks and conditions pair up by index, and a mask without a condition is left out. With
    // conditions 0, 3 and 5 and 3 finished games, the first two masks qualify. A world with no
    // save entry counts as 0 games.
    for (std::size_t i = 0; i < masks.size() && i < conditions.size(); ++i) {
        if (finished >= conditions[i]) {
            unlockable.push_back(masks[i]);
        }
    }
    return unlockable;
}

GameDataManager::MaskPtr GameDataManager::GetRandomMask() const {
    const auto masks = GetUnlockableMaskList();
    // An empty list has no valid index to draw, so it is answered before the draw.
    if (masks.empty()) {
        return nullptr;
    }
    return masks[static_cast<std::size_t>(GetEngine().Rng().Range(0, static_cast<int>(masks.size())))];
}

GameDataManager::MaskPtr GameDataManager::getMaskByID(const std::string& id) const {
    auto* bank = ResourcesBank::Instance();
    if (bank == nullptr) {
        return nullptr;
    }
    for (const auto& mask : bank->GetAllMaskByLevel(true)) {
        if (mask != nullptr && mask->ID() == id) {
            return mask;
        }
    }
    return nullptr;
}

GameDataManager::MaskPtr GameDataManager::BossMaskOfPlayedWorld() const {
    auto* bank = ResourcesBank::Instance();
    if (currentMask == nullptr || bank == nullptr || !bank->WorldConfig()) {
        return nullptr;
    }
    for (const auto& mask : bank->LevelConfig().Masks()) {
        // The world's masks are matched by id, but the object handed back is currentMask itself.
        if (mask != nullptr && mask->ID() == currentMask->ID()) {
            return currentMask;
        }
    }
    return nullptr;
}

GameDataManager::MaskPtr GameDataManager::GetMaskByUnavailable() const {
    const auto entry = CurrentWorldEntry();
    if (!entry) {
        return nullptr;
    }
    // Masks not yet available come first, in saved order and without a draw; only when none are
    // left is one of the available masks picked at random. An id that getMaskByID cannot find
    // gives null.
    if (!entry->UnavailableMasks.empty()) {
        return getMaskByID(entry->UnavailableMasks.front());
    }
    if (entry->AvailableMasks.empty()) {
        return nullptr;
    }
    const auto index = GetEngine().Rng().Range(0, static_cast<int>(entry->AvailableMasks.size()));
    return getMaskByID(entry->AvailableMasks[static_cast<std::size_t>(index)]);
}

bool GameDataManager::IsSpecialRewardSpawnable() const {
    // Each call draws anew while a reward is available, so two calls in a row can disagree; ask
    // once per decision.
    return IsSpecialRewardAvailable && GetEngine().Rng().Value() > 0.75f;
}

} // namespace Havlora
