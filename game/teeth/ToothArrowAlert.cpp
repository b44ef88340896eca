/*
 * Times how long the zone stays active and shows an arrow made from a prefab until one of four end
 * events removes it. The active loop feeds the timer; a live arrow stops the counting.
 */
#include "game/teeth/ToothArrowAlert.h"

#include "engine/Engine.h"

namespace Havlora {

engine::SceneObject* ToothArrowAlert::ArrowInstance() const {
    auto arrow = arrowInstance_.lock();
    return arrow != nullptr && !arrow->IsDestroyed() ? arrow.get() : nullptr;
}

void ToothArrowAlert::OnActiveLoop(const Info& info) {
    ToothFeedback::OnActiveLoop(info);
    creatArrow();
}

void ToothArrowAlert::OnNormalEnd(const Info& info) {
    ToothFeedback::OnNormalEnd(info);
    deleteArrow(true);
}

void ToothArrowAlert::OnActiveEnd(const Info& info) {
    ToothFeedback::OnActiveEnd(info);
    deleteArrow(true);
}

void ToothArrowAlert::OnBrushingEnd(const Info& info) {
    ToothFeedback::OnBrushingEnd(info);
    deleteArrow(true);
}

void ToothArrowAlert::OnCompletingEnd(const Info& info) {
    ToothFeedback::OnCompletingEnd(info);
    deleteArrow(true);
}

void ToothArrowAlert::creatArrow() {
    if (ArrowInstance() != nullptr) {
        return;
    }
    // With timeToCreat 3, active spells of 2 s and 1 s together bring the arrow.
    timerCreat_ += GetEngine().GetTime().deltaTime;
    if (timerCreat_ >= timeToCreat) {
        // Without a prefab the timer still restarts, so this is tried again after another
        // timeToCreat seconds.
        if (ArrowPrefab) {
            arrowInstance_ = ArrowPrefab(Object()).Handle();
        }
        timerCreat_ = 0;
    }
}

void ToothArrowAlert::deleteArrow(bool forceDelete) {
    engine::SceneObject* arrow = ArrowInstance();
    if (arrow == nullptr) {
        return;
    }
    if (forceDelete) {
        arrow->SetActive(false);
    }
    GetEngine().Destroy(*arrow);
    // Forgotten at once, so a new count can start before the engine has removed the object.
    arrowInstance_.reset();
}

} // namespace Havlora
