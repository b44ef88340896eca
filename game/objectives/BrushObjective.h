#pragma once

#include <array>
#include <memory>
#include <vector>

#include "bridge/device/UlvoToothbrushZone.h"
#include "bridge/tracking/ToothbrushPosition.h"
#include "engine/Forward.h"
#include "engine/core/Subscription.h"
#include "engine/core/Weakable.h"
#include "game/feedbacks/ITovixPausable.h"
#include "game/feedbacks/ITovixReleasable.h"
#include "game/objectives/EBrushStateType.h"
#include "game/objectives/StateInfo.h"
#include "game/objectives/TovixState.h"

namespace Havlora {

class BrushObjective;
class Tooth;

using TeethList = std::vector<engine::ComponentHandle<Tooth>>;

// Reads as null once the objective is gone, so feedbacks and targets that outlive it never
// reach a dangling one.
using BrushObjectiveHandle = engine::WeakRef<BrushObjective>;

// What every state of a zone passes to its subscribers (BrushObjective::BrushZoneStateInfo).
// The four states of one objective share one, so Time counts from the zone's last state change.
struct BrushZoneStateInfo : StateInfo {
    BrushZoneStateInfo() = default;
    BrushZoneStateInfo(ToothbrushPosition position, std::shared_ptr<const TeethList> teeth)
        : Position(position), Teeth(std::move(teeth)) {}
    // A fresh record of the same zone: timers start again from 0.
    BrushZoneStateInfo(const BrushZoneStateInfo& other)
        : StateInfo(), Position(other.Position), Teeth(other.Teeth) {}
    BrushZoneStateInfo& operator=(const BrushZoneStateInfo&) = delete;

    ToothbrushPosition Position = ToothbrushPosition::INACTIVE;
    // The objective's own list.
    std::shared_ptr<const TeethList> Teeth;
};

// One mouth zone of the game. It knows whether the zone is the objective and whether the
// brush is in it, and tells the four resulting states' subscribers (the feedbacks) when each
// state begins, loops and ends.
class BrushObjective : public ITovixPausable,
                       public ITovixReleasable,
                       public engine::Weakable<BrushObjective> {
public:
    using EBrushStateType = Havlora::EBrushStateType;
    using BrushZoneStateInfo = Havlora::BrushZoneStateInfo;
    using State = TovixState<BrushZoneStateInfo>;

    // Attaches the tooth feedbacks of the teeth and starts listening to the camera's brush.
    BrushObjective(ToothbrushPosition position, TeethList teeth);
    // Stops listening, so a forgotten Release leaves nothing behind in the camera's event.
    ~BrushObjective() override = default;
    BrushObjective(const BrushObjective&) = delete;
    BrushObjective& operator=(const BrushObjective&) = delete;

    EBrushStateType CurrentStateID() const { return currentStateID_; }
    // Ends the old state, then begins the new one; the same state notifies nobody.
    void SetCurrentStateID(EBrushStateType value);
    State& CurrentState() { return GetState(currentStateID_); }
    // Only the four states; Max or any other value throws.
    State& GetState(EBrushStateType type);
    const State& GetState(EBrushStateType type) const;
    bool IsState(EBrushStateType type) const { return currentStateID_ == type; }

    ToothbrushPosition BrushPosition() const { return brushPosition_; }
    ToothbrushPosition CurrentObjectivePosition() const { return currentObjectivePosition_; }
    void SetCurrentObjectivePosition(ToothbrushPosition position) { currentObjectivePosition_ = position; }
    const std::shared_ptr<const TeethList>& Teeth() const { return teeth_; }
    bool IsPaused() const { return isPaused_; }
    void SetIsPaused(bool value) { isPaused_ = value; }
    // The last brush position received, applied or not.
    ToothbrushPosition LastState() const { return lastState_; }

    BrushObjectiveHandle Handle() { return MakeWeakRef(); }

    // The per-frame step: unless paused, the current state loops over the frame's time.
    void UpdateObjectif(float deltaTime);
    void UpdateObjectif(const engine::Engine& engine);

    // The game names the objective zone; handlers of the change still read the previous one.
    void SetNewObjective(ToothbrushPosition position);

    void OnToothBrushPositionHandler(ToothbrushPosition position);
    void OnToothBrushPositionHandler(UlvoToothbrushZone zone);
    void OnToothBrushPossiblePositionHandler(const std::vector<UlvoToothbrushZone>& zones);
    // The device reports the brushing, so the camera's guess is no longer wanted.
    void OnUlvoStartHandler();

    bool SuperVisationMode(ToothbrushPosition position) const { return position == brushPosition_; }

    // Resuming re-applies the last position received, until the objective is released.
    void Pause(bool state) override;
    // Stops listening to the camera and returns to Normal for good: the game keeps pushing its
    // pause state after the end, and re-applying the last position would leave Normal again.
    void Release() override;
    bool IsReleased() const { return released_; }

private:
    void Initialize(TeethList teeth);
    void CreateStates();
    void AssignTooth(Tooth& tooth);
    void Listen();
    void StopListening();

    EBrushStateType currentStateID_ = EBrushStateType::Normal;
    ToothbrushPosition brushPosition_;
    ToothbrushPosition currentObjectivePosition_ = ToothbrushPosition::HAUT_GAUCHE;
    std::shared_ptr<const TeethList> teeth_;
    bool isPaused_ = false;
    std::shared_ptr<BrushZoneStateInfo> info_;
    std::array<std::unique_ptr<State>, 4> states_;
    ToothbrushPosition lastState_ = ToothbrushPosition::INACTIVE;
    bool released_ = false;
    engine::Subscription positionSubscription_; // the camera's brush, until released
};

} // namespace Havlora
