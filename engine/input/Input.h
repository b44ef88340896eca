#pragma once

#include <utility>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen, in pixels from the bottom-left corner.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    // How far it moved since the last frame.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// The fingers on the screen during a frame. The phone side, or a test, sets them before the
// frame; after it they age as a finger that is still there would: a touch that began or moved
// stands still (no movement), and one that ended or was cancelled is gone.
class Input {
public:
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    // std::out_of_range for an index not below TouchCount.
    const Touch& GetTouch(int index) const;
    const std::vector<Touch>& Touches() const { return touches_; }

    void SetTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
    void AddTouch(const Touch& touch) { touches_.push_back(touch); }
    void ClearTouches() { touches_.clear(); }

    // Called by the engine at the end of each frame.
    void EndFrame();

private:
    std::vector<Touch> touches_;
};

} // namespace engine
