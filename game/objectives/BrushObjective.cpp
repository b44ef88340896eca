/*
 * Tracks one zone as a state built from two flags, whether it is the objective and whether the
 * brush is in it. Position events and SetNewObjective each change one flag through
 * SetCurrentStateID, which ends the old state and begins the new one, while UpdateObjectif loops
 * the current one. A pause holds back looping and brush changes but not a new objective.
 */
#include "game/objectives/BrushObjective.h"

#include <stdexcept>
#include <string>

#include "bridge/tracking/FaceDetectionManager.h"
#include "core/logging/MobileDebugView.h"
#include "engine/Engine.h"
#include "game/objectives/DeviceZoneTable.h"
#include "game/teeth/Tooth.h"
#include "game/teeth/ToothFeedback.h"

namespace Havlora {

namespace {

// The handler is overloaded, so the pointer's type is spelled out to pick the ToothbrushPosition
// version.
constexpr void (BrushObjective::*positionHandler)(ToothbrushPosition) =
    &BrushObjective::OnToothBrushPositionHandler;

// Throws before an invalid type can become an array index. SetCurrentStateID calls it for that
// check alone.
std::size_t IndexOf(EBrushStateType type) {
    if (!IsBrushState(type)) {
        throw std::out_of_range("BrushObjective: no state of type " +
                                std::to_string(static_cast<std::int32_t>(type)));
    }
    return static_cast<std::size_t>(type);
}

} // namespace

BrushObjective::BrushObjective(ToothbrushPosition position, TeethList teeth) : brushPosition_(position) {
    Initialize(std::move(teeth));
}

// States come first, because feedbacks attach to this objective next. Listening comes last, so no
// position arrives while it is half built.
void BrushObjective::Initialize(TeethList teeth) {
    teeth_ = std::make_shared<const TeethList>(std::move(teeth));
    CreateStates();
    for (const auto& handle : *teeth_) {
        if (auto tooth = handle.lock()) {
            AssignTooth(*tooth);
        }
    }
    Listen();
}

void BrushObjective::CreateStates() {
    info_ = std::make_shared<BrushZoneStateInfo>(brushPosition_, teeth_);
    for (auto& state : states_) {
        state = std::make_unique<State>(info_);
    }
}

void BrushObjective::AssignTooth(Tooth& tooth) {
    auto feedbacks = tooth.Object().GetComponents<ToothFeedback>();
    if (feedbacks.empty()) {
        MobileDebugView::LogInfo("BrushObjective : No ToothFeedback to attach");
        return;
    }
    for (ToothFeedback* feedback : feedbacks) {
        feedback->AttachToObjective(*this);
        feedback->Initialize();
    }
}

void BrushObjective::Listen() {
    positionSubscription_ = FaceDetectionManager::OnToothbrushPosition.Connect(*this, positionHandler);
}

void BrushObjective::StopListening() {
    positionSubscription_.Reset();
}

void BrushObjective::SetCurrentStateID(EBrushStateType value) {
    IndexOf(value);
    if (value == currentStateID_) {
        return;
    }
    // Before CreateStates there is nothing to end or begin, so only the ID is kept.
    if (!states_[0]) {
        currentStateID_ = value;
        return;
    }
    // End handlers still see the old state, Begin handlers the new one.
    GetState(currentStateID_).End();
    currentStateID_ = value;
    GetState(currentStateID_).Begin();
}

BrushObjective::State& BrushObjective::GetState(EBrushStateType type) {
    return *states_.at(IndexOf(type));
}

const BrushObjective::State& BrushObjective::GetState(EBrushStateType type) const {
    return *states_.at(IndexOf(type));
}

void BrushObjective::UpdateObjectif(float deltaTime) {
    if (!isPaused_) {
        CurrentState().Loop(deltaTime);
    }
}

void BrushObjective::UpdateObjectif(const engine::Engine& engine) {
    UpdateObjectif(engine.GetTime().deltaTime);
}

// If the brush is already in the zone, its flag is kept and both are set at once. The state
// handlers run before currentObjectivePosition_ changes.
void BrushObjective::SetNewObjective(ToothbrushPosition position) {
    SetCurrentStateID(WithFlag(currentStateID_, ObjectiveBit, position == brushPosition_));
    currentObjectivePosition_ = position;
}

// The position is stored even during a pause, so that Pause(false) can replay it.
void BrushObjective::OnToothBrushPositionHandler(ToothbrushPosition position) {
    lastState_ = position;
    // A lost brush keeps the zone's last known brush flag.
    if (position == ToothbrushPosition::INACTIVE || isPaused_) {
        return;
    }
    SetCurrentStateID(WithFlag(currentStateID_, BrushBit, position == brushPosition_));
}

void BrushObjective::OnToothBrushPositionHandler(UlvoToothbrushZone zone) {
    OnToothBrushPositionHandler(GameZoneOf(zone));
}

// An empty list, or one without this zone, clears the brush flag. lastState_ is left alone.
void BrushObjective::OnToothBrushPossiblePositionHandler(const std::vector<UlvoToothbrushZone>& zones) {
    if (isPaused_) {
        return;
    }
    bool found = false;
    for (UlvoToothbrushZone zone : zones) {
        if (GameZoneOf(zone) == brushPosition_) {
            found = true;
            break;
        }
    }
    // A candidate only counts in the objective zone.
    bool brushed = found && HasFlag(currentStateID_, ObjectiveBit);
    SetCurrentStateID(WithFlag(currentStateID_, BrushBit, brushed));
}

// Drops only the position event; direct calls to the handlers still work.
void BrushObjective::OnUlvoStartHandler() {
    StopListening();
}

// isPaused_ must be cleared before the replay, or the handler would return early. After Release
// nothing is replayed, so the state stays Normal.
void BrushObjective::Pause(bool state) {
    isPaused_ = state;
    if (!state && !released_) {
        OnToothBrushPositionHandler(lastState_);
    }
}

// Going to Normal runs the End of whatever state was active; if it is Normal already, no handler
// runs.
void BrushObjective::Release() {
    released_ = true;
    StopListening();
    SetCurrentStateID(EBrushStateType::Normal);
}

} // namespace Havlora
