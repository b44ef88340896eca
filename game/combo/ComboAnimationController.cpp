/*
 * Carries a combo step from the game data to the badge. While the component is enabled, a combo
 * event makes a label at Spawner and a reset event refreshes the badge directly. CollectCombo
 * later stops the label's animator and starts Fly, which moves and shrinks the label frame by
 * frame, then triggers the badge, updates its picture and destroys the label. comboInstance_
 * tracks the newest label only, while each flight keeps its own handle.
 */
#include "game/combo/ComboAnimationController.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/utils/GameObjectExtensions.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/math/VectorMath.h"
#include "engine/ui/TextMesh.h"
#include "game/combo/ComboCounter.h"
#include "game/session/GameDataManager.h"

namespace Havlora {

namespace {

using TovixCore::GameObjectExtensions;

// Gives null both for an expired handle and for an object that is marked destroyed but still in
// memory. The returned pointer does not keep the object alive, so look it up again after a wait.
engine::SceneObject* Live(const engine::ObjectHandle& handle) {
    auto object = handle.lock();
    return object != nullptr && !object->IsDestroyed() ? object.get() : nullptr;
}

} // namespace

engine::SceneObject* ComboAnimationController::ComboInstance() const {
    return Live(comboInstance_);
}

ComboCounter* ComboAnimationController::Display() const {
    auto counter = ComboCounterDisplay.lock();
    return counter != nullptr && !counter->IsDestroyed() ? counter.get() : nullptr;
}

void ComboAnimationController::OnEnable() {
    onCombo_ = GameDataManager::OnComboEvent.Connect(*this, &ComboAnimationController::DisplayNewCounter);
    onComboReset_ =
        GameDataManager::OnComboResetEvent.Connect(*this, &ComboAnimationController::ResetCounter);
}

void ComboAnimationController::OnDisable() {
    onCombo_.Reset();
    onComboReset_.Reset();
}

void ComboAnimationController::DisplayNewCounter() {
    engine::SceneObject* spawner = Live(Spawner);
    const GameDataManager* data = GameDataManager::Instance();
    if (spawner == nullptr || !ComboAnimation || data == nullptr) {
        return;
    }
    engine::SceneObject& label = ComboAnimation(*spawner);
    // An older label still popping is left to itself.
    comboInstance_ = label.Handle();
    const std::string text = "Combo x" + std::to_string(data->ComboIndex);
    GameObjectExtensions::DoWithComponentInChildren<engine::TextMesh>(
        label, [&](engine::TextMesh& mesh) { mesh.text = text; });
}

void ComboAnimationController::ResetCounter() {
    // No value is passed on: the badge reads ComboIndex itself, so the index must already be reset
    // when the event fires.
    if (ComboCounter* counter = Display()) {
        counter->Combo();
    }
}

void ComboAnimationController::CollectCombo() {
    engine::SceneObject* label = ComboInstance();
    // A pop that ends after its label was replaced and the new one has landed has nothing left.
    if (label == nullptr) {
        return;
    }
    // An animator left running could write over the position and scale that Fly sets.
    GameObjectExtensions::DoWithComponent<engine::Animator>(
        *label, [](engine::Animator& animator) { animator.SetEnabled(false); });
    StartRoutine(Fly(label->Handle()));
}

engine::Routine ComboAnimationController::Fly(engine::ObjectHandle handle) {
    engine::SceneObject* label = Live(handle);
    if (label == nullptr) {
        co_return;
    }
    // Taken once, so the interpolation runs from a fixed point and not from the label's moving
    // position.
    const engine::Vector3 start = label->position;
    float t = 0;
    ComboCounter* counter = nullptr;
    while (true) {
        // The label or the badge can be destroyed while the routine waits, so both are looked up
        // again on every pass.
        label = Live(handle);
        counter = Display();
        if (label == nullptr || counter == nullptr) {
            co_return;
        }
        const engine::Vector3 target = counter->Object().position;
        // Arrival is tested before the move, so the label is shown on the badge for a frame before
        // it lands. If the badge moves in that frame, t is already at its end and the label is
        // placed on the new position.
        if (engine::Approximately(label->position, target)) {
            break;
        }
        t = std::min(t + GetEngine().GetTime().deltaTime, flightDuration);
        if (t >= flightDuration - engine::kTimeTolerance) {
            t = flightDuration; // fixed steps add up just short of the end
        }
        // After 0.25 s progress is 0.5, which puts the label halfway and gives it an x and y scale
        // of 72.5.
        const float progress = t / flightDuration;
        label->position = engine::Lerp(start, target, progress);
        label->localScale = engine::Lerp(flightStartScale, flightEndScale, progress);
        co_await engine::WaitForEndOfFrame();
    }
    GameObjectExtensions::DoWithComponent<engine::Animator>(
        *counter, [](engine::Animator& animator) { animator.SetTrigger("Active"); });
    counter->Combo();
    // A newer label may have been made during the flight; its handle must stay for its own
    // CollectCombo.
    if (Live(comboInstance_) == label) {
        comboInstance_.reset();
    }
    GetEngine().Destroy(*label);
}

} // namespace Havlora
