/*
 * Polls for a newly won mask each frame and swaps it in. ChangeFilter destroys the shown mask,
 * starts the transition and leaves a routine to create the new one after the delay. Between the
 * two, mask_ is empty, so a pause then has nothing to hide and the routine checks the pause
 * itself.
 */
#include "game/feedbacks/TovixMaskFeedback.h"

#include "core/logging/MobileDebugView.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "game/session/GameDataManager.h"

namespace Havlora {

// Looked up at each enabling; if no object has the tag, the previous parent is kept.
void TovixMaskFeedback::OnEnable() {
    TovixFeedback::OnEnable();
    if (engine::SceneObject* layer = GetEngine().FindWithTag(MaskLayerTag)) {
        maskParent_ = layer->Handle();
    }
}

void TovixMaskFeedback::Update() {
    if (IsPaused()) {
        return; // an unlock waits in GameDataManager until the game resumes
    }
    GameDataManager* data = GameDataManager::Instance();
    if (data == nullptr) {
        return;
    }
    if (MaskPtr mask = data->ShouldDisplayNewFilter()) {
        ChangeFilter(mask);
    }
}

void TovixMaskFeedback::ChangeFilter(const MaskPtr& mask) {
    if (auto shown = mask_.lock()) {
        GetEngine().Destroy(shown->Object());
        mask_.reset();
    }
    if (auto* animator = Object().GetComponent<engine::Animator>()) {
        animator->SetTrigger(TransitionTrigger);
    } else if (Effect) {
        // Reached only without an animator; the built effect is removed after 5 seconds.
        StartRoutine(DestroyAfter(Effect(Object()).Handle(), EffectLifetime));
    }
    StartRoutine(ShowAfterDelay(mask));
}

// Takes the mask by value: the routine outlives the call that started it, so a reference could
// dangle across the wait.
engine::Routine TovixMaskFeedback::ShowAfterDelay(MaskPtr mask) {
    co_await engine::WaitForSeconds(MaskDelay);
    if (CreateMask(mask)) {
        // CreateMask has just set mask_ when it returns true.
        auto shown = mask_.lock();
        shown->DisplayAllMask();
        // A pause is told once, when it begins: a mask ready during one waits for the resume.
        if (IsPaused()) {
            shown->SetVisibility(false);
        }
    }
}

engine::Routine TovixMaskFeedback::DestroyAfter(engine::ObjectHandle object, double seconds) {
    co_await engine::WaitForSeconds(seconds);
    // The effect may have gone before the wait ended.
    if (auto alive = object.lock()) {
        GetEngine().Destroy(*alive);
    }
}

bool TovixMaskFeedback::CreateMask(const MaskPtr& mask) {
    if (!mask) {
        MobileDebugView::LogError("TovixGame : Failed to initialize AR Mask");
        return false;
    }
    auto parent = maskParent_.lock();
    engine::SceneObject& holder = parent ? *parent : GetEngine().CreateObject(mask->ID());
    ARMasks& instance = mask->Instantiate(holder);
    // Kept before Initialize runs, so an instance that fails can still be found and destroyed by
    // the next ChangeFilter.
    mask_ = instance.WeakFromThis<ARMasks>();
    if (!instance.Initialize()) {
        MobileDebugView::LogError("TovixGame : Failed to initialize AR Mask");
        return false;
    }
    return true;
}

void TovixMaskFeedback::Pause(bool isLock) {
    // The base records the pause state that Update and ShowAfterDelay read.
    TovixFeedback::Pause(isLock);
    if (auto shown = mask_.lock()) {
        shown->SetVisibility(!isLock);
    }
}

} // namespace Havlora
