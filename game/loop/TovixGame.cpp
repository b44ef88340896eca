/*
 * Runs one brushing game from set-up to save. Start builds the feedbacks and one objective per
 * zone, then puts up a lock whose release leads through ResumeGameplay to GameBegin. From then on
 * Update counts SessionTime down and a routine moves the objective, both standing still while the
 * game is paused, the brush is out of the image or the brushing is too slow. Detection events
 * write _borderState, _brushingSpeed and _CurrentTBPosition, which decide those halts and the
 * recorded passes. GameEnd runs its sequence once: mask, clean-up, save, then the closing events.
 */
#include "game/loop/TovixGame.h"

#include <exception>

#include "bridge/backend/HavloraBackendConnector.h"
#include "bridge/camera/CircularUnlocker.h"
#include "bridge/camera/WebcamRenderer.h"
#include "core/analytics/AnalyticsSendEvent.h"
#include "core/logging/MobileDebugView.h"
#include "core/utils/ComponentTools.h"
#include "core/utils/GameObjectExtensions.h"
#include "core/utils/ListExtensions.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Toggle.h"
#include "game/debrief/DebriefingBrushing.h"
#include "game/enemies/EnemiesFeedback.h"
#include "game/feedbacks/TovixFeedback.h"
#include "game/progress/ResourcesBank.h"
#include "game/render/LayerController.h"
#include "game/session/GameDataManager.h"
#include "game/stores/LocalBrushingTransfer.h"
#include "game/stores/ProfilePersistentDataManager.h"
#include "game/stores/VessaPrefs.h"
#include "game/teeth/Tooth.h"
#include "game/teeth/ToothFeedback.h"
#include "game/toothbrush/Toothbrush.h"
#include "game/toothbrush/ToothbrushFeedback.h"

namespace TovixHavlora {

using namespace Havlora;

namespace {

// The defaults apply when there is no GameDataManager, so callers can use the result unchecked.
// The manager is asked again at every call.
const TovixGameConfig& Config() {
    static const TovixGameConfig defaults;
    const auto* data = GameDataManager::Instance();
    return data != nullptr ? data->GameConfig() : defaults;
}

} // namespace

TovixGame::TovixGame() = default;

// Defined here because the header only forward-declares ProfilePersistentDataManager, and a
// unique_ptr needs the complete type to delete it.
TovixGame::~TovixGame() = default;

// TooFast is no alert here, and an Unknown border counts as in the image, so play can run before
// the first detection event.
bool TovixGame::PauseInAlert() const {
    return _borderState == BrushBorderState::AddonOutOfImage || _brushingSpeed == BrushingSpeedState::TooSlow;
}

// TooFast and WaitBeforeNext fail this test without raising PauseInAlert: the clock then runs on
// while the objectives stand still.
bool TovixGame::IsBrushingSpeedGood() const {
    return _brushingSpeed == BrushingSpeedState::GoodSpeed || _brushingSpeed == BrushingSpeedState::Unknown;
}

// The index is itself a zone value, not a place in _sequence. It is 0 until the first
// ActivateRandomObjective.
ToothbrushPosition TovixGame::CurrentObjectivePosition() const {
    return static_cast<ToothbrushPosition>(_CurrentObjectiveIndex);
}

// Null outside the zone range and before GenerateObjectives has run. The pointer belongs to
// _Objectives and dies if the objectives are generated again.
BrushObjective* TovixGame::Objective(int zone) const {
    if (zone < 0 || zone >= static_cast<int>(_Objectives.size())) {
        return nullptr;
    }
    return _Objectives[static_cast<std::size_t>(zone)].get();
}

void TovixGame::Awake() {
    playerPrefs = std::make_unique<ProfilePersistentDataManager>(std::make_shared<VessaPrefs>(GetEngine()));
    // CENTER comes fifth in every round: the order is read from its second element on.
    do {
        // ActivateRandomObjective raises _sequenceIndex before it reads, so from 0 it takes
        // elements 1, 2, 3, 4 and then 0, the one forced to be CENTER here.
        TovixCore::ListExtensions::GenerateRandomSequence(_sequence, kZoneCount, GetEngine().Rng());
    } while (_sequence.front() != static_cast<int>(ToothbrushPosition::CENTER));
    _lockLayers = {"GameUI", "Monsters", "TovixFX", "Projectile", "Coin"};
    _itemsLayers = {"TovixFX", "Projectile", "Coin"};
    _alertsLayers = {"Locker"};
}

void TovixGame::Start() {
    bossIsPassed = false;
    maskIsUnlock = false;
    if (auto* data = GameDataManager::Instance()) {
        // Attached first, so the current profile's game length is the one counted down.
        data->AttachToGame(*this);
    }
    SessionTime = Config().GameDuration;
    ZoneIndex = 0;
    Initialize();
    SendScreen("InGame");
    if (auto* bank = ResourcesBank::Instance(); bank != nullptr && bank->WorldConfig()) {
        SendScreen("Game_World_" + bank->WorldConfig()->levelName);
    }
    // Comes after Initialize, which connects to the lock's unlock event. An unlock raised before
    // that would go unheard and the game would not begin.
    PauseGame(3, true);
}

// The order matters. Feedbacks must sit on the teeth before the objectives are made, because the
// BrushObjective constructor looks there for ToothFeedback components; the other feedbacks need
// finished objectives to attach to.
bool TovixGame::Initialize() {
    TeethTable table;
    teethInGame = CollectTeeth(table);
    const auto feedbacks = GenerateTovixFeedbacks(teethInGame);
    GenerateObjectives(table);
    SuscribeFeedbacksToObjective(feedbacks);
    if (auto locker = _Locker.lock()) {
        unlockSubscription_ = locker->OnUnlock().Connect(*this, &TovixGame::OnGameUnlock);
    }
    return true;
}

// Fills the table by zone and returns the same teeth as one flat list, both as weak handles. The
// search covers the parent's subtree, or every scene root when this object has no parent.
std::vector<engine::ComponentHandle<Tooth>> TovixGame::CollectTeeth(TeethTable& table) const {
    std::vector<Tooth*> found;
    if (const engine::SceneObject* parent = Object().Parent()) {
        found = parent->GetComponentsInChildren<Tooth>(true);
    } else if (const engine::Scene* scene = Object().OwningScene()) {
        for (const auto& root : scene->Roots()) {
            for (Tooth* tooth : root->GetComponentsInChildren<Tooth>(true)) {
                found.push_back(tooth);
            }
        }
    }
    std::vector<engine::ComponentHandle<Tooth>> teeth;
    if (found.empty()) {
        MobileDebugView::LogError("TovixGame : no object tagged \"Tooth\" was found");
        return teeth;
    }
    for (Tooth* tooth : found) {
        auto handle = tooth->WeakFromThis<Tooth>();
        // A zone gets its key with its first tooth, so a zone without teeth is absent from the
        // table and GenerateObjectives gives it an empty list.
        table[tooth->position].push_back(handle);
        teeth.push_back(handle);
    }
    return teeth;
}

engine::SceneObject& TovixGame::CreateToothbrush() {
    auto& toothbrush = Object().CreateChild("Toothbrush");
    toothbrush.AddComponent<Toothbrush>();
    return toothbrush;
}

// Copies the level's templates onto live objects: enemies and ToothFeedback ones onto every tooth,
// toothbrush ones onto the new toothbrush, the rest onto an object of their own. With 20 teeth,
// two ToothFeedback templates make 40 copies. Only weak handles are kept, so later loops skip a
// copy that has been destroyed.
std::vector<std::weak_ptr<TovixFeedback>>
TovixGame::GenerateTovixFeedbacks(const std::vector<engine::ComponentHandle<Tooth>>& teeth) {
    using TovixCore::ComponentTools;
    std::vector<std::weak_ptr<TovixFeedback>> made;
    auto& toothbrush = CreateToothbrush();
    auto* bank = ResourcesBank::Instance();
    // The toothbrush already exists at this point. Without a world only the feedbacks are missing,
    // and Initialize still builds the objectives.
    if (bank == nullptr || !bank->WorldConfig()) {
        MobileDebugView::LogError("TovixGame : no world is being played, so no feedback was made");
        return made;
    }
    const LevelConfig& level = bank->LevelConfig();
    const auto onEveryTooth = [&](const TovixFeedback& source) {
        for (const auto& handle : teeth) {
            if (auto tooth = handle.lock()) {
                auto& copy = ComponentTools::CopyComponentToObject<TovixFeedback>(source, tooth->Object());
                made.push_back(copy.WeakFromThis<TovixFeedback>());
            }
        }
    };
    if (const auto& enemies = level.EnemiesFeedback()) {
        onEveryTooth(*enemies);
    }
    for (const auto& source : level.ToothFeedbacks()) {
        if (source == nullptr) {
            continue;
        }
        if (dynamic_cast<const ToothFeedback*>(source.get()) != nullptr) {
            onEveryTooth(*source);
        } else {
            auto& holder = GetEngine().CreateObject(source->TypeName());
            auto& copy = ComponentTools::CopyComponentToObject<TovixFeedback>(*source, holder);
            made.push_back(copy.WeakFromThis<TovixFeedback>());
        }
    }
    for (const auto& source : level.ToothbrushFeedbacks()) {
        if (source != nullptr) {
            auto& copy = ComponentTools::CopyComponentToObject<TovixFeedback>(*source, toothbrush);
            made.push_back(copy.WeakFromThis<TovixFeedback>());
        }
    }
    feedbacks_ = made;
    return made;
}

// Objective looks entries up by zone number, so each zone gets one in order, with or without
// teeth. An objective listens for brush positions from its construction on.
void TovixGame::GenerateObjectives(const TeethTable& table) {
    _Objectives.clear();
    for (int zone = 0; zone < kZoneCount; ++zone) {
        const auto position = static_cast<ToothbrushPosition>(zone);
        const auto found = table.find(position);
        _Objectives.push_back(
            std::make_unique<BrushObjective>(position, found != table.end() ? found->second : TeethList{}));
    }
}

void TovixGame::SuscribeFeedbacksToObjective(const std::vector<std::weak_ptr<TovixFeedback>>& feedbacks) {
    for (const auto& objective : _Objectives) {
        for (const auto& handle : feedbacks) {
            auto feedback = handle.lock();
            // BrushObjective::AssignTooth has already attached each ToothFeedback to its own
            // tooth's zone. Attaching it here would tie it to every zone.
            if (feedback && dynamic_cast<ToothFeedback*>(feedback.get()) == nullptr) {
                feedback->AttachToObjective(*objective);
            }
        }
    }
}

// There are two kinds of hold. Without a locker only time is frozen, duration is ignored, and
// ResumeGameplay sets the scale back to 1. With one, the layers are masked until OnGameUnlock.
// Neither kind sets _GamePause.
void TovixGame::PauseGame(float duration, bool locker) {
    if (_IsGameEnd) {
        return;
    }
    if (!locker) {
        GetEngine().SetTimeScale(0);
        return;
    }
    SetLayers(_lockLayers, true);
    if (auto lock = _Locker.lock()) {
        lock->LockFor(duration);
    }
}

void TovixGame::OnGameUnlock() {
    // The lock resumes only its own hold: a pause someone made while it was up (the spit pause,
    // a tutorial) stays until its own resume. The layers the lock hid come back in every case,
    // since that other resume does not show them.
    if (!_IsGameStart || !_GamePause) {
        // If a tutorial paused the game before its start, this call returns on the remaining
        // holder, and that holder's own resume begins the game.
        ResumeGameplay();
    }
    SetLayers(_lockLayers, false);
}

void TovixGame::GameBegin() {
    _IsGameStart = true;
    // A full timer makes the ObjectiveStep below fire at once: with a TimePerZone of 10 it starts
    // at 10, the first zone is activated, ZoneIndex becomes 1 and the timer goes back to 0.
    objectiveTimer_ = Config().TimePerZone;
    ObjectiveStep();
    routines_.push_back(StartRoutine(ObjectiveRoutine()));
    faceDistanceSubscription_ =
        FaceDetectionManager::OnWrongFaceDistance.Connect(*this, &TovixGame::OnFaceDistanceState);
    frequencySubscription_ =
        FaceDetectionManager::OnFrequencyUpdate.Connect(*this, &TovixGame::OnFrequencyState);
    routines_.push_back(StartRoutine(JoinPositionHandlers()));
    _Brushing = std::make_unique<BrushingBuilder>(BrushingMode::Mode12Zone,
                                                  static_cast<std::int32_t>(Config().GameDuration));
    // Raised last, so listeners find the first objective chosen and _Brushing made.
    gameStartNotify_.Raise();
}

// The wait comes first because GameBegin has just made a step itself; stepping again at once would
// add the same deltaTime twice.
engine::Routine TovixGame::ObjectiveRoutine() {
    while (!_IsGameEnd) {
        co_await engine::WaitForEndOfFrame();
        ObjectiveStep();
    }
}

void TovixGame::ObjectiveStep() {
    if (_IsGameEnd || _GamePause || PauseInAlert()) {
        return;
    }
    objectiveTimer_ += GetEngine().GetTime().deltaTime;
    if (objectiveTimer_ >= Config().TimePerZone) {
        ActivateRandomObjective();
        // AccIn and AccOut cover one zone's turn, while GlobacAccIn keeps growing over the game.
        // Time past the period is not carried into the next turn.
        AccOut = 0;
        AccIn = 0;
        ZoneIndex += 1;
        objectiveTimer_ = 0;
    }
}

// For the first 5 seconds the game itself hears no positions or border states, so the out-of-image
// alert cannot come up. The objectives are not held back by this wait.
engine::Routine TovixGame::JoinPositionHandlers() {
    co_await engine::WaitForSeconds(5);
    positionSubscription_ =
        FaceDetectionManager::OnToothbrushPosition.Connect(*this, &TovixGame::OnToothbrushPosition);
    borderSubscription_ =
        FaceDetectionManager::OnBrushBorderState.Connect(*this, &TovixGame::HandlerBrushBorderState);
}

void TovixGame::ActivateRandomObjective() {
    _sequenceIndex = (_sequenceIndex + 1) % static_cast<int>(_sequence.size());
    const ToothbrushPosition outgoing = CurrentObjectivePosition();
    // The objective is about to change under a brush that has not moved. The good pass is credited
    // now, because RegisterPass compares with the objective of its own moment and would later call
    // it false.
    if (_Brushing && _CurrentTBPosition != ToothbrushPosition::INACTIVE && _CurrentTBPosition == outgoing) {
        _Brushing->RegisterNewGoodPosition(outgoing);
    }
    _CurrentObjectiveIndex = _sequence[static_cast<std::size_t>(_sequenceIndex)];
    const ToothbrushPosition zone = CurrentObjectivePosition();
    SendObjectiveToCamera(zone);
    // The outgoing objective must be told as well, since it has to drop its objective flag.
    for (const auto& objective : _Objectives) {
        objective->SetNewObjective(zone);
    }
}

// pausablesState_ starts empty, so the first call is passed on even for Running. For an objective,
// that Pause(false) replays its last brush position.
void TovixGame::UpdatePausablesState(PauseState state) {
    // Told of a change only: a pausable keeps what it was told, and what a feedback spawns
    // meanwhile takes the feedback's state.
    if (pausablesState_ == state) {
        return;
    }
    pausablesState_ = state;
    const bool paused = state == PauseState::Paused;
    for (const auto& handle : feedbacks_) {
        if (auto feedback = handle.lock()) {
            feedback->Pause(paused);
        }
    }
    for (const auto& objective : _Objectives) {
        objective->Pause(paused);
    }
}

void TovixGame::Update() {
    // Must stay ahead of the early return below, or the pausables would not hear that a pause
    // began.
    UpdatePausablesState(_GamePause || PauseInAlert() ? PauseState::Paused : PauseState::Running);
    if (PauseInAlert() || _IsGameEnd || !_IsGameStart || _GamePause) {
        return;
    }
    const auto& time = GetEngine().GetTime();
    if (_Brushing) {
        _Brushing->Update(time);
    }
    SessionTime -= time.deltaTime;
    if (ShouldUpdateObjectives()) {
        for (const auto& objective : _Objectives) {
            objective->UpdateObjectif(time.deltaTime);
        }
    }
    const BrushObjective* current = Objective(_CurrentObjectiveIndex);
    // Decided by the objective's state alone: with TooFast the objectives are not updated, yet the
    // frame still goes to AccIn if that state is Completing.
    IsBrushingIn = current != nullptr && current->IsState(EBrushStateType::Completing);
    if (IsBrushingIn) {
        AccIn += time.deltaTime;
        GlobacAccIn += time.deltaTime;
    } else {
        AccOut += time.deltaTime;
    }
    // A SessionTime of exactly 0 still plays on; only a value below it ends the game.
    if (SessionTime < 0) {
        GameEnd();
    }
}

void TovixGame::PauseGameplay(PauseHolder holder) {
    SendObjectiveToCamera(ToothbrushPosition::INACTIVE);
    if (_IsGameEnd) {
        return;
    }
    // A holder is one bit, not a count: pausing twice needs only one resume from the same holder.
    pauseHolders_.set(static_cast<std::size_t>(holder));
    SendScreen("Pause");
    _GamePause = true;
    // HandlerBrushBorderState drops every event during a pause, so it could not hide this warning
    // itself.
    Show(AnimationBrushOutside, false);
}

void TovixGame::ResumeGameplay(PauseHolder holder) {
    pauseHolders_.reset(static_cast<std::size_t>(holder));
    // With SpitAlert (bit 1) and Tutorial (bit 2) both set, the tutorial's resume clears bit 2,
    // bit 1 remains and the game stays paused. Clearing a bit that was not set changes nothing,
    // which lets the first unlock pass without a pause before it.
    if (pauseHolders_.any()) {
        return;
    }
    SendObjectiveToCamera(CurrentObjectivePosition());
    if (_IsGameEnd) {
        return;
    }
    SendScreen("InGame");
    _GamePause = false;
    GetEngine().SetTimeScale(1);
    // _GamePause must be false by now, or the first ObjectiveStep would return without choosing a
    // zone.
    if (!_IsGameStart) {
        GameBegin();
    }
}

// Wipes both alert states before resuming, so play need not wait for the next detection event.
// Only the Game holder is let go; a pause held by another stays.
void TovixGame::initUpdateObjectivesState() {
    _borderState = BrushBorderState::AddonInImage;
    _brushingSpeed = BrushingSpeedState::GoodSpeed;
    ResumeGameplay();
}

void TovixGame::HideUI(bool state) {
    SetLayers(_lockLayers, state);
}

void TovixGame::HideItems(bool state) {
    SetLayers(_itemsLayers, state);
}

void TovixGame::HideAlerts(bool state) {
    SetLayers(_alertsLayers, state);
}

// True masks and false displays. HideUI shares _lockLayers with the face lock, so an unlock also
// brings back what HideUI hid.
void TovixGame::SetLayers(const std::vector<std::string>& layers, bool masked) {
    TovixCore::GameObjectExtensions::DoWithComponent<LayerController>(
        *this, [&](LayerController& controller) {
            if (masked) {
                controller.MaskLayers(layers);
            } else {
                controller.DisplayLayers(layers);
            }
        });
}

// GenerateTovixFeedbacks puts the enemies feedback on every live tooth or on none, so the first
// tooth without one answers for all. A destroyed tooth also ends the search with false.
bool TovixGame::CheckIfEnemyExist() const {
    for (const auto& handle : teethInGame) {
        auto tooth = handle.lock();
        if (!tooth) {
            return false;
        }
        auto* enemies = tooth->Object().GetComponent<EnemiesFeedback>();
        if (enemies == nullptr) {
            return false;
        }
        if (enemies->checkIfEnemyisOn(true)) {
            return true;
        }
    }
    return false;
}

// An expired toggle counts as off and stores 0. The event is sent only when the alert is being
// switched off.
void TovixGame::ToggleSpitAlertDisplay() {
    auto toggle = toggleSpit.lock();
    const bool dontShow = toggle && toggle->isOn;
    if (dontShow) {
        SendEvent("Spit_DontShow");
    }
    GetEngine().Settings().SetInt("disableSpit", dontShow ? 1 : 0);
}

void TovixGame::PassBossTimer() {
    // A draw of 1 gives a wait of 3 seconds. The routine is kept in routines_, so GameEnd can stop
    // it before it sets bossIsPassed.
    routines_.push_back(StartRoutine(BossPassed(GetEngine().Rng().Range(1, 3) + 2)));
}

engine::Routine TovixGame::BossPassed(int seconds) {
    co_await engine::WaitForSeconds(seconds);
    bossIsPassed = true;
}

void TovixGame::ResaveUnlockMask() {
    auto* bank = ResourcesBank::Instance();
    auto* data = GameDataManager::Instance();
    if (bank != nullptr && data != nullptr) {
        bank->UnlockMask(data->GetUnlockMask());
    }
}

void TovixGame::HandlerBrushBorderState(BrushBorderState state) {
    if (_GamePause || _IsGameEnd) {
        return;
    }
    _borderState = state;
    const bool outside = state == BrushBorderState::AddonOutOfImage;
    Show(AnimationBrushOutside, outside);
    // One warning at a time: being outside hides the other two, and OnFrequencyState checks for it
    // before showing its own.
    if (outside) {
        Show(AnimationBrushTooHard, false);
        Show(AnimationBrushTooSlow, false);
    }
}

// A pass ends when the reported zone changes; repeats of the same zone add nothing. The zone being
// left is registered before the new one overwrites it.
void TovixGame::OnToothbrushPosition(ToothbrushPosition position) {
    if (_Brushing && position != _CurrentTBPosition) {
        RegisterPass(_CurrentTBPosition);
    }
    _CurrentTBPosition = position;
}

// Judges a pass by the objective at the moment of the call, not when the brush arrived. _Brushing
// must exist, which both callers check.
void TovixGame::RegisterPass(ToothbrushPosition passZone) {
    if (CurrentObjectivePosition() == passZone) {
        _Brushing->RegisterNewGoodPosition(passZone);
    } else {
        _Brushing->RegisterNewFalsePosition(passZone);
    }
}

void TovixGame::OnFrequencyState(BrushingSpeedState state) {
    const BrushingSpeedState previous = _brushingSpeed;
    _brushingSpeed = state;
    auto outsideObject = AnimationBrushOutside.lock();
    const bool outside = outsideObject && outsideObject->ActiveSelf();
    // WaitBeforeNext raises the warning only straight after GoodSpeed; a second WaitBeforeNext
    // leaves it as it is. This is why the previous state is saved before it is overwritten.
    if (state == BrushingSpeedState::TooFast ||
        (state == BrushingSpeedState::WaitBeforeNext && previous == BrushingSpeedState::GoodSpeed)) {
        Show(AnimationBrushTooHard, !outside);
    }
    Show(AnimationBrushTooSlow, state == BrushingSpeedState::TooSlow && !outside);
}

void TovixGame::OnFaceDistanceState() {
    // Time is frozen, as PauseGame without a locker leaves it, so no lock is put over it.
    if (GetEngine().GetTime().timeScale <= 0) {
        return;
    }
    if (!_GamePause) {
        PauseGame(1, true);
    } else if (!faceLockPending_) {
        // One waiting lock is enough however often the face comes too close meanwhile.
        faceLockPending_ = true;
        routines_.push_back(StartRoutine(LockWhenResumed()));
    }
}

engine::Routine TovixGame::LockWhenResumed() {
    while (_GamePause) {
        co_await engine::WaitForEndOfFrame();
    }
    faceLockPending_ = false;
    PauseGame(1, true);
}

// The unlock subscription is not among these: GameEnd and OnDestroy drop it themselves, so
// disabling the component keeps it.
void TovixGame::CleanHandlers() {
    faceDistanceSubscription_.Reset();
    frequencySubscription_.Reset();
    positionSubscription_.Reset();
    borderSubscription_.Reset();
}

void TovixGame::Show(const engine::ObjectHandle& object, bool shown) {
    if (auto target = object.lock()) {
        target->SetActive(shown);
    }
}

void TovixGame::SendObjectiveToCamera(ToothbrushPosition zone) const {
    if (auto* renderer = WebcamRenderer::Instance()) {
        renderer->SendNewBrushingObjective(zone);
    }
}

void TovixGame::SendScreen(const std::string& name) const {
    if (auto* object = GetEngine().Find("AnalyticsEvent")) {
        TovixCore::GameObjectExtensions::DoWithComponent<::AnalyticsSendEvent>(
            *object, [&](::AnalyticsSendEvent& analytics) { analytics.SendEventScreen(name); });
    }
}

void TovixGame::SendEvent(const std::string& name) const {
    if (auto* object = GetEngine().Find("AnalyticsEvent")) {
        TovixCore::GameObjectExtensions::DoWithComponent<::AnalyticsSendEvent>(
            *object, [&](::AnalyticsSendEvent& analytics) { analytics.SendEvent(name); });
    }
}

void TovixGame::ReleaseAll() {
    if (released_) {
        return;
    }
    // Set before the loops, so a call coming back in from a release does nothing. Feedbacks are
    // released first, because releasing an objective can still run state changes.
    released_ = true;
    for (const auto& handle : feedbacks_) {
        if (auto feedback = handle.lock()) {
            feedback->Release();
        }
    }
    for (const auto& objective : _Objectives) {
        objective->Release();
    }
}

void TovixGame::GameEnd() {
    SendObjectiveToCamera(ToothbrushPosition::INACTIVE);
    if (_IsGameEnd) {
        return;
    }
    // Set before the first event is raised, so a listener calling GameEnd again cannot run the
    // sequence twice.
    _IsGameEnd = true;
    onGameEnd_.Raise();
    Show(AnimationBrushOutside, false);

    auto* bank = ResourcesBank::Instance();
    auto* perGame = GameDataManager::Instance();
    bool canAddBoss = false;
    try {
        if (bank != nullptr) {
            const GameData data = bank->LoadForCurrentProfile();
            canAddBoss = bank->CanAddBoss(data);
            auto debrief = debriefBrushing.lock();
            const std::int32_t percent = debrief ? debrief->getPercent() : 0;
            const std::int32_t toWin = bank->WorldConfig() ? bank->WorldConfig()->PercentToWin : 100;
            // The percent must be strictly higher: with PercentToWin at 80, a result of 80 wins
            // nothing and 81 can. Without a world the bar is 100; without a debrief the percent is
            // 0.
            if (percent > toWin && canAddBoss && perGame != nullptr) {
                // Only the mask this game's boss wore, and only one of the played world.
                if (auto mask = perGame->BossMaskOfPlayedWorld()) {
                    maskIsUnlock = true;
                    perGame->UnlockMaskObject(mask);
                }
            }
        }
    } catch (const std::exception& error) {
        MobileDebugView::LogError(std::string("TovixGame : the mask could not be decided: ") + error.what());
    }
    SendScreen("EndGame");
    unlockSubscription_.Reset();
    CleanHandlers();
    // A JoinPositionHandlers still waiting would otherwise subscribe again after CleanHandlers.
    for (const auto id : routines_) {
        StopRoutine(id);
    }
    routines_.clear();
    ReleaseAll();
    try {
        SaveEndOfGame(canAddBoss);
    } catch (const std::exception& error) {
        // The end still releases everything and tells the scene; the error is what is lost.
        MobileDebugView::LogError(std::string("TovixGame : the game could not be saved: ") + error.what());
    }
    // Raised after the save, so listeners reading the profile find this game counted unless the
    // save failed.
    gameEndNotify_.Raise();
    if (maskIsUnlock) {
        gameEndNotifyWithMask_.Raise();
    } else {
        gameEndNotifyWithoutMask_.Raise();
    }
}

void TovixGame::SaveEndOfGame(bool canAddBoss) {
    auto* bank = ResourcesBank::Instance();
    if (bank == nullptr) {
        return;
    }
    // Loaded afresh, since the copy GameEnd read was taken before the mask was unlocked.
    GameData progress = bank->LoadForCurrentProfile();
    if (bank->WorldConfig()) {
        for (auto& level : progress.Levels) {
            if (level.LevelID == bank->WorldConfig()->levelName) {
                level.NbFinishedGame += 1;
                // With a boss still possible and no mask won, only NbFinishedGame rises. Once
                // CanAddBoss is false, or the mask was won, both counters do.
                if (!canAddBoss || maskIsUnlock) {
                    level.NbFinishedGameWithMask += 1;
                }
            }
        }
    }
    if (const auto* perGame = GameDataManager::Instance()) {
        progress.SoftCurrency += perGame->CollectiblesCount;
    }
    if (_Brushing) {
        // The pass the brush is still in counts too.
        if (_CurrentTBPosition != ToothbrushPosition::INACTIVE) {
            RegisterPass(_CurrentTBPosition);
        }
        const Havlora::Brushing record = _Brushing->ToBrushing(LocalNow(GetEngine().GetWallClock()));
        auto* connector = HavloraBackendConnector::Instance();
        // The record goes one way only: to the backend for a remote profile, otherwise to local
        // storage for a later transfer.
        if (connector != nullptr && connector->IsProfileRemote()) {
            connector->SendBrushing(HavloraGames::Tovix, record);
        } else {
            VessaPrefs prefs(GetEngine());
            playerPrefs->AddLocalBrushing(LocalBrushingTransfer::LocalBrushingsProfileID(prefs), record);
        }
    }
    bank->SaveForCurrentProfile(progress);
}

void TovixGame::OnDisable() {
    CleanHandlers();
}

void TovixGame::OnDestroy() {
    // Leaving the scene mid-game: nothing may call into this game afterwards.
    CleanHandlers();
    unlockSubscription_.Reset();
    // After GameEnd the release has already been done.
    if (!_IsGameEnd) {
        ReleaseAll();
    }
    if (auto* data = GameDataManager::Instance()) {
        data->DetachFromGame(*this);
    }
}

} // namespace TovixHavlora
