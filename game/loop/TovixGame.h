#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/brushing/BrushingBuilder.h"
#include "bridge/tracking/FaceDetectionManager.h"
#include "bridge/tracking/ToothbrushPosition.h"
#include "engine/Forward.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/objectives/BrushObjective.h"

namespace engine {
class Toggle;
}

namespace Havlora {
class CircularUnlocker;
class DebriefingBrushing;
class ProfilePersistentDataManager;
class Tooth;
class TovixFeedback;
} // namespace Havlora

namespace TovixHavlora {

using Havlora::BrushBorderState;
using Havlora::BrushingSpeedState;
using Havlora::ToothbrushPosition;

// The game scene's main loop: it sets the mouth up from the played world's templates, holds a
// face lock until the child is in place, moves the objective round the zones every zone period,
// counts the time down while the brushing is right, and ends the game: mask, counters, diamonds,
// brushing record and save.
class TovixGame : public engine::Component {
public:
    enum class PauseState : std::int32_t { Running = 0, Paused = 1 };
    // Who asked for a gameplay pause; the game runs again once none holds it.
    enum class PauseHolder : std::uint8_t { Game = 0, SpitAlert = 1, Tutorial = 2, PauseMenu = 3 };
    using TeethTable = std::map<ToothbrushPosition, Havlora::TeethList>;

    static constexpr int kZoneCount = 5;

    // Set in the scene.
    engine::ComponentHandle<Havlora::CircularUnlocker> _Locker;
    engine::ObjectHandle AnimationBrushTooHard;
    engine::ObjectHandle AnimationBrushTooSlow;
    engine::ObjectHandle AnimationBrushOutside;
    engine::ComponentHandle<Havlora::DebriefingBrushing> debriefBrushing;
    engine::ComponentHandle<engine::Toggle> toggleSpit;

    // Written by the game only; read by the per-game data, the interface and the tutorials.
    float SessionTime = 0;
    bool IsBrushingIn = false;
    std::int32_t ZoneIndex = 0;
    float AccIn = 0;
    float AccOut = 0;
    float GlobacAccIn = 0;
    bool maskIsUnlock = false;
    bool bossIsPassed = false;

    TovixGame();
    ~TovixGame() override;

    engine::Sink<> GameStartNotify() { return engine::Sink<>(gameStartNotify_); }
    // First in the end sequence, before anything is counted.
    engine::Sink<> OnGameEnd() { return engine::Sink<>(onGameEnd_); }
    engine::Sink<> GameEndNotify() { return engine::Sink<>(gameEndNotify_); }
    engine::Sink<> GameEndNotifyWithMask() { return engine::Sink<>(gameEndNotifyWithMask_); }
    engine::Sink<> GameEndNotifyWithoutMask() { return engine::Sink<>(gameEndNotifyWithoutMask_); }

    bool PauseInAlert() const;
    bool IsBrushInFrame() const { return _borderState != BrushBorderState::AddonOutOfImage; }
    bool IsBrushingSpeedGood() const;
    bool ShouldUpdateObjectives() const { return IsBrushInFrame() && IsBrushingSpeedGood(); }

    bool IsGameStart() const { return _IsGameStart; }
    bool IsGameEnd() const { return _IsGameEnd; }
    bool IsGamePaused() const { return _GamePause; }
    const std::vector<int>& Sequence() const { return _sequence; }
    int CurrentObjectiveIndex() const { return _CurrentObjectiveIndex; }
    ToothbrushPosition CurrentObjectivePosition() const;
    Havlora::BrushObjective* Objective(int zone) const;
    const std::vector<std::weak_ptr<Havlora::TovixFeedback>>& Feedbacks() const { return feedbacks_; }
    const std::vector<engine::ComponentHandle<Havlora::Tooth>>& TeethInGame() const { return teethInGame; }
    const Havlora::BrushingBuilder* Brushing() const { return _Brushing.get(); }

    // Set-up.
    bool Initialize();
    std::vector<engine::ComponentHandle<Havlora::Tooth>> CollectTeeth(TeethTable& table) const;
    std::vector<std::weak_ptr<Havlora::TovixFeedback>>
    GenerateTovixFeedbacks(const std::vector<engine::ComponentHandle<Havlora::Tooth>>& teeth);
    void GenerateObjectives(const TeethTable& table);
    void SuscribeFeedbacksToObjective(const std::vector<std::weak_ptr<Havlora::TovixFeedback>>& feedbacks);
    engine::SceneObject& CreateToothbrush();

    // Play.
    void PauseGame(float duration, bool locker);
    void GameIntro() { PauseGame(3, true); }
    void GameBegin();
    void ActivateRandomObjective();
    void UpdatePausablesState(PauseState state);
    // Each holder's pause lasts until that holder resumes: a tutorial step ending behind the spit
    // alert must not restart the game under it.
    void PauseGameplay(PauseHolder holder = PauseHolder::Game);
    void ResumeGameplay(PauseHolder holder = PauseHolder::Game);
    void initUpdateObjectivesState();
    void HideUI(bool state);
    void HideItems(bool state);
    void HideAlerts(bool state);
    bool CheckIfEnemyExist() const;
    void ToggleSpitAlertDisplay();
    void PassBoss() { PassBossTimer(); }
    virtual void PassBossTimer();
    void ResaveUnlockMask();

    // Detection.
    void HandlerBrushBorderState(BrushBorderState state);
    void OnToothbrushPosition(ToothbrushPosition position);
    void OnFrequencyState(BrushingSpeedState state);
    void OnFaceDistanceState();
    void OnGameUnlock();
    void CleanHandlers();

    void GameEnd();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    engine::Event<> gameStartNotify_;
    engine::Event<> onGameEnd_;
    engine::Event<> gameEndNotify_;
    engine::Event<> gameEndNotifyWithMask_;
    engine::Event<> gameEndNotifyWithoutMask_;
    BrushBorderState _borderState = BrushBorderState::Unknown;
    BrushingSpeedState _brushingSpeed = BrushingSpeedState::GoodSpeed;

private:
    engine::Routine ObjectiveRoutine();
    void ObjectiveStep();
    engine::Routine JoinPositionHandlers();
    engine::Routine LockWhenResumed();
    engine::Routine BossPassed(int seconds);
    void SendObjectiveToCamera(ToothbrushPosition zone) const;
    void SendScreen(const std::string& name) const;
    void SendEvent(const std::string& name) const;
    void SetLayers(const std::vector<std::string>& layers, bool masked);
    void RegisterPass(ToothbrushPosition passZone);
    void ReleaseAll();
    void SaveEndOfGame(bool canAddBoss);
    static void Show(const engine::ObjectHandle& object, bool shown);

    std::vector<std::unique_ptr<Havlora::BrushObjective>> _Objectives;
    std::vector<std::weak_ptr<Havlora::TovixFeedback>>
        feedbacks_; // pausable and releasable, in creation order
    std::vector<int> _sequence;
    int _sequenceIndex = 0;
    int _CurrentObjectiveIndex = 0;
    ToothbrushPosition _CurrentTBPosition = ToothbrushPosition::INACTIVE;
    std::vector<std::string> _lockLayers;
    std::vector<std::string> _itemsLayers;
    std::vector<std::string> _alertsLayers;
    bool _IsGameStart = false;
    bool _IsGameEnd = false;
    bool _GamePause = false;
    std::bitset<4> pauseHolders_;
    bool released_ = false;
    std::unique_ptr<Havlora::BrushingBuilder> _Brushing;
    std::vector<engine::ComponentHandle<Havlora::Tooth>> teethInGame;
    std::unique_ptr<Havlora::ProfilePersistentDataManager> playerPrefs;
    float objectiveTimer_ = 0;
    // What the pausables were told last; nothing before the first frame.
    std::optional<PauseState> pausablesState_;
    bool faceLockPending_ = false;
    std::vector<engine::RoutineId> routines_;
    engine::Subscription unlockSubscription_;
    engine::Subscription faceDistanceSubscription_;
    engine::Subscription frequencySubscription_;
    engine::Subscription positionSubscription_;
    engine::Subscription borderSubscription_;
};

} // namespace TovixHavlora

namespace Havlora {
using TovixHavlora::TovixGame;
}
