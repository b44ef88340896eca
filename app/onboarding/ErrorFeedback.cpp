/*
 * Splits a shake between a routine and the fixed step. Shake sets a series of targets through
 * MoveObj and waits between them, while FixedUpdate moves the element towards the current target
 * as long as canMove is set. Both rely on a recorded rest position.
 */
#include "app/onboarding/ErrorFeedback.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace TovixApp {

void ErrorFeedback::Start() {
    if (auto* rect = Object().GetComponent<engine::RectTransform>()) {
        objRect = rect->WeakFromThis<engine::RectTransform>();
    }
    StartRoutine(RecordRestPositionLater());
}

void ErrorFeedback::FixedUpdate() {
    if (!canMove) {
        return;
    }
    if (auto rect = objRect.lock()) {
        const engine::Vector2 current = rect->anchoredPosition;
        // With a share of 0.1 and a target 22 to the right, the first step covers 2.2 and the
        // second 0.1 of the remaining 19.8, reaching 4.18.
        rect->anchoredPosition = {current.x + (newPos.x - current.x) * timeToMove,
                                  current.y + (newPos.y - current.y) * timeToMove};
    }
}

void ErrorFeedback::PlayError() {
    if (!restRecorded_) {
        RecordRestPosition();
    }
    if (shake_ != 0) {
        // Two routines at once would overwrite each other's targets.
        StopRoutine(shake_);
    }
    shake_ = StartRoutine(Shake());
}

void ErrorFeedback::MoveObj(float x, float y, float time) {
    newPos = {x, y};
    timeToMove = time;
}

void ErrorFeedback::RecordRestPosition() {
    if (objRect.expired()) {
        if (auto* rect = Object().GetComponent<engine::RectTransform>()) {
            objRect = rect->WeakFromThis<engine::RectTransform>();
        }
    }
    if (auto rect = objRect.lock()) {
        posXinit = rect->anchoredPosition.x;
        posYinit = rect->anchoredPosition.y;
    }
    restRecorded_ = true;
}

engine::Routine ErrorFeedback::RecordRestPositionLater() {
    co_await engine::WaitForSeconds(restDelay);
    // An early PlayError may have recorded the position already; recording again in mid-shake
    // would store a displaced one.
    if (!restRecorded_) {
        RecordRestPosition();
    }
}

engine::Routine ErrorFeedback::Shake() {
    const float b = timeToMoveBase;
    const float d = distance;
    canMove = true;
    if (auto rect = objRect.lock()) {
        // Starting from rest keeps an interrupted shake from adding its offset to the next.
        rect->anchoredPosition = {posXinit, posYinit};
    }
    struct Swing {
        float offset;
        float share;
    };
    for (const Swing swing : {Swing{d, 1}, Swing{-d, 2}, Swing{d, 1.2f}, Swing{-d, 1.1f}, Swing{0, 0.7f}}) {
        MoveObj(posXinit + swing.offset, posYinit, b * swing.share);
        co_await engine::WaitForSeconds(b * swing.share);
    }
    canMove = false;
    shake_ = 0;
}

} // namespace TovixApp
