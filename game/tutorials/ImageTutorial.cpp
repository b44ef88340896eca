/*
 * Waits for a finger to lift while this image is displayed, then shows the next image in its
 * object tree or, with none left, raises its own end.
 */
#include "game/tutorials/ImageTutorial.h"

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"

namespace Havlora {

void ImageTutorial::Update() {
    if (!isDisplay) {
        return;
    }
    // Every finger lifted this frame counts, even after the first has handed over.
    const std::vector<engine::Touch> touches = GetEngine().GetInput().Touches();
    for (const engine::Touch& touch : touches) {
        if (touch.phase == engine::TouchPhase::Ended) {
            HandleNextTutorial();
        }
    }
}

void ImageTutorial::HandleNextTutorial() {
    isDisplay = false;
    for (ImageTutorial* next : Object().GetComponentsInChildren<ImageTutorial>(true)) {
        if (next == this) {
            continue;
        }
        // The end is connected before Launch, so an end raised from inside the launch would still
        // travel back up.
        handovers_.push_back(next->OnTutorialEnd().Connect([this] { OnTutorialEndEvent(); }));
        next->Object().SetActive(true);
        next->Launch();
        return;
    }
    OnTutorialEndEvent();
}

} // namespace Havlora
