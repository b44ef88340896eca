/*
 * Builds the marker at the scene root on Start, moves it to Position on each brush message, and
 * destroys it with its holder on Release.
 */
#include "game/toothbrush/ToothbrushTrackingFeedback.h"

namespace Havlora {

void ToothbrushTrackingFeedback::Start() {
    if (engine::SceneObject* copy = BuildAtSceneRoot(effect, effectHolder_)) {
        effectInstance_ = copy->Handle();
    }
    ToothbrushFeedback::Start();
}

void ToothbrushTrackingFeedback::OnToothbrushMove(engine::Vector2 position, engine::Vector2 baseSize) {
    ToothbrushFeedback::OnToothbrushMove(position, baseSize);
    auto marker = effectInstance_.lock();
    if (marker) {
        marker->position = Position;
    }
    // Unseen messages only count up: the ninth in a row leaves the marker shown, the tenth hides
    // it. One seen message resets the count and shows it again, unless paused.
    if (RoiCenter == engine::Vector2{}) {
        ++nbFrame;
        if (marker && nbFrame >= HideAfterMissedFrames) {
            marker->SetActive(false);
        }
        return;
    }
    nbFrame = 0;
    if (marker && !marker->ActiveSelf() && !IsPaused()) {
        marker->SetActive(true);
    }
}

void ToothbrushTrackingFeedback::Release() {
    DestroyRootCopy(effectHolder_, effectInstance_);
    ToothbrushFeedback::Release();
}

} // namespace Havlora
