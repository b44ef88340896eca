#pragma once

#include <memory>
#include <vector>

#include "engine/Forward.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace TovixApp {

// Lets a finger drag a large panel (the world map) along one axis, on one side of where it
// started and at most `size` away, with inertia that fades out over `duration` seconds after the
// finger lifts. Parallax layers are slide panels of their own that move at their own speed and
// reach their bound together with this one. ForcePosition scrolls it on its own to bring a place
// into view. Positions are the anchored positions of the panel's rectangle.
class UIPanelSlideByGesture : public engine::Component {
public:
    enum class StartPositionOrder { FromBottom = 0, FromTop = 1 };
    enum class OrientationMode { Vertical = 0, Horizontal = 1 };

    static constexpr float ActivationDelay = 0.5f;
    static constexpr float AutoScrollArrival = 0.5f;
    static constexpr float AutoScrollRate = 2;
    // While an object of this name exists (the paged tutorial's), the panel stands still.
    static constexpr const char* TutorialObjectName = "tutoInGame";

    // An automatic scroll by posY: toward the current position less posY on y, kept within the
    // bounds so that it arrives. It replaces any inertia; `unlocked` is not used.
    void ForcePosition(float posY, bool unlocked);
    // Disables (true) or enables (false) the panel and every parallax layer.
    void LockPanel(bool locked);

    // The length of the current movement (the drag speed).
    float Magnitude() const { return magnitude_; }

    // Set in the scene.
    StartPositionOrder position = StartPositionOrder::FromBottom;
    OrientationMode orientation = OrientationMode::Vertical;
    float speed = 25;
    float size = 0;
    std::vector<std::weak_ptr<UIPanelSlideByGesture>> paralaxLayers;
    // While it is shown, gestures are ignored.
    engine::ObjectHandle focusFirstGame;

    engine::Vector2 basePosition;
    engine::Vector2 direction;
    engine::Vector2 directionAuto;
    float duration = 2;
    float timer = 0;
    bool isActive = false;
    bool autoScroll = false;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Routine Activate();
    bool Blocked() const;
    // Reduces `direction` to the axis and returns the current position plus it, clamped.
    engine::Vector2 FinalPosition(engine::Vector2 current);
    engine::Vector2 Clamp(engine::Vector2 p) const;
    engine::RectTransform* Rect() const;

    float magnitude_ = 0;
};

} // namespace TovixApp
