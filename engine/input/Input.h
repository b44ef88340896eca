#pragma once

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// Keys a phone has, or a desktop runner sends; Escape is the phone's back key.
enum class KeyCode { Escape, Return, Backspace, LeftArrow, RightArrow, KeyCount };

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
//
// Beside them, the primary pointer (button 0, the only one) and the keys: pressed and released
// flags hold for the frame they were set before (or in) and age at its end. A press and a release
// before one frame count as both down and up in it. Positions are pixels from the bottom-left.
class Input {
public:
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    // std::out_of_range for an index not below TouchCount.
    const Touch& GetTouch(int index) const;
    const std::vector<Touch>& Touches() const { return touches_; }

    void SetTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
    void AddTouch(const Touch& touch) { touches_.push_back(touch); }
    void ClearTouches() { touches_.clear(); }

    // The primary pointer. A press while held, or a release while up, only moves it.
    void PressPointer(Vector2 position);
    void MovePointer(Vector2 position) { pointerPosition_ = position; }
    void ReleasePointer(Vector2 position);
    // Pressed this frame, held now, released this frame; false for any button but 0.
    bool GetMouseButtonDown(int button) const { return button == 0 && pointerDown_; }
    bool GetMouseButton(int button) const { return button == 0 && pointerHeld_; }
    bool GetMouseButtonUp(int button) const { return button == 0 && pointerUp_; }
    Vector2 MousePosition() const { return pointerPosition_; }
    // Where the last press and the last release were.
    Vector2 PointerPressPosition() const { return pressPosition_; }
    Vector2 PointerReleasePosition() const { return releasePosition_; }

    // A key pressed (and let go) before this frame.
    void PressKey(KeyCode key) { keysDown_[Index(key)] = true; }
    // The phone's back key.
    void PressBack() { PressKey(KeyCode::Escape); }
    bool GetKeyDown(KeyCode key) const { return keysDown_[Index(key)]; }

    // Called by the engine at the end of each frame.
    void EndFrame();

private:
    static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }

    std::vector<Touch> touches_;
    Vector2 pointerPosition_;
    Vector2 pressPosition_;
    Vector2 releasePosition_;
    bool pointerHeld_ = false;
    bool pointerDown_ = false;
    bool pointerUp_ = false;
    std::array<bool, static_cast<std::size_t>(KeyCode::KeyCount)> keysDown_{};
};

} // namespace engine
