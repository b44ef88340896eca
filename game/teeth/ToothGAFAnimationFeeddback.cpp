/*
 * Advances a zone's cleanliness on a timer. Initialize collects the colour steppers from the
 * teeth's pictures, OnCompletingLoop adds up frame time, and each elapsed step calls
 * SetToothNextState, which records the new state and moves the pictures on. With no stepper the
 * state does not advance.
 */
#include "game/teeth/ToothGAFAnimationFeeddback.h"

#include "engine/Engine.h"
#include "game/teeth/Tooth.h"
#include "game/teeth/ToothChangeColor.h"

namespace Havlora {

namespace {

constexpr float CenterStep = 0.5f;
constexpr float SideStep = 1.0f;

} // namespace

bool ToothGAFAnimationFeeddback::Initialize() {
    if (!ToothFeedback::Initialize()) {
        return false;
    }
    state_ = CleanState::Dirty;
    timerForNextStep_ = StepTime;
    clip_.clear();
    // Objectif() and its tooth list can be dereferenced here because the base check has just
    // passed.
    for (const auto& handle : *Objectif()->Teeth()) {
        auto tooth = handle.lock();
        if (!tooth) {
            continue;
        }
        auto representation = tooth->Representation.lock();
        if (!representation) {
            continue;
        }
        if (auto* stepper = representation->GetComponent<ToothChangeColor>()) {
            clip_.push_back(stepper->WeakFromThis<ToothChangeColor>());
        }
    }
    return !clip_.empty();
}

void ToothGAFAnimationFeeddback::OnCompletingLoop(const Info& info) {
    ToothFeedback::OnCompletingLoop(info);
    timer_ += GetEngine().GetTime().deltaTime;
    // The clock restarts from 0, dropping any excess over the step. With 7-second steps, WeakClean
    // comes just after 7 seconds of Completing time and Clean after about 14.
    if (timer_ > timerForNextStep_) {
        timer_ = 0;
        SetToothNextState();
    }
}

void ToothGAFAnimationFeeddback::UpdateCleanState() {
    GameDataManager* data = GameDataManager::Instance();
    const BrushObjective* objective = Objectif();
    if (data != nullptr && objective != nullptr) {
        data->UpdateToothState(objective->BrushPosition(), state_);
    }
}

void ToothGAFAnimationFeeddback::SetToothNextState() {
    if (clip_.empty() || state_ == CleanState::Clean) {
        return;
    }
    // Two calls go from Dirty to Clean, so side pictures advance 2 x 1.0 in total and centre ones
    // 2 x 0.5.
    state_ = state_ == CleanState::Dirty ? CleanState::WeakClean : CleanState::Clean;
    UpdateCleanState();
    for (const auto& handle : clip_) {
        auto stepper = handle.lock();
        if (!stepper || stepper->IsDestroyed()) {
            continue;
        }
        const Tooth* tooth = stepper->Object().GetComponentInParent<Tooth>();
        const bool center = tooth != nullptr && tooth->position == ToothbrushPosition::CENTER;
        stepper->nextStep(center ? CenterStep : SideStep);
    }
}

} // namespace Havlora
