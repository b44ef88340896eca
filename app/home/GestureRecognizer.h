#pragma once

#include <optional>

#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace TovixApp {

enum class SwipeDirection { Up = 0, Down = 1, Right = 2, Left = 3 };

// Turns a press and release of the primary pointer (or the first finger) more than 20 pixels
// apart into one swipe, broadcast to every listener of OnSwipe (the profile carousels).
class GestureRecognizer : public engine::Component {
public:
    static constexpr float MinSwipeDistance = 20;

    // Shared by every recognizer; listeners add and remove themselves.
    inline static engine::Event<SwipeDirection> OnSwipe;

    // Right or Left when the movement is mostly horizontal, else Up or Down (a diagonal counts as
    // vertical); none when it is MinSwipeDistance or shorter.
    static std::optional<SwipeDirection> DirectionOf(engine::Vector2 movement);

    bool eventSent = false;
    engine::Vector3 lastPosition;

protected:
    void Update() override;

private:
    void Release(engine::Vector2 position);
};

} // namespace TovixApp
