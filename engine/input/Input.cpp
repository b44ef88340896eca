/*
 * Turns pointer calls into one-frame down and up flags beside a lasting held state, and ages these
 * with touches and keys in EndFrame, which has to follow the frame's last read.
 */
#include "engine/input/Input.h"

#include <stdexcept>
#include <string>

namespace engine {

const Touch& Input::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) {
        throw std::out_of_range("no touch at index " + std::to_string(index));
    }
    return touches_[static_cast<std::size_t>(index)];
}

void Input::PressPointer(Vector2 position) {
    pointerPosition_ = position;
    // A repeated press raises no second down flag and leaves pressPosition_ where the hold began.
    if (pointerHeld_) {
        return;
    }
    pointerHeld_ = true;
    pointerDown_ = true;
    pressPosition_ = position;
}

void Input::ReleasePointer(Vector2 position) {
    pointerPosition_ = position;
    if (!pointerHeld_) {
        return;
    }
    pointerHeld_ = false;
    pointerUp_ = true;
    releasePosition_ = position;
}

void Input::EndFrame() {
    // Removal comes first, because the loop below would turn finished touches into Stationary
    // ones.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
    pointerDown_ = false;
    pointerUp_ = false;
    keysDown_ = {};
}

} // namespace engine
