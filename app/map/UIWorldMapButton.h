#pragma once

#include "engine/math/Vector.h"
#include "engine/ui/Button.h"

namespace TovixApp {

// An island's button: a tap presses it only when the pointer stayed within 20 pixels of where it
// went down and was not dragging. A press plays "PressedSecret" and stops the target graphic
// catching the pointer, so the island cannot be pressed again until it is zoomed out.
class UIWorldMapButton : public engine::Button {
public:
    static constexpr float ClickGuard = 20;
    static constexpr const char* PressedTrigger = "PressedSecret";

    // Where the primary pointer went down last.
    engine::Vector3 mousePosTemp;
    bool canClick = true;

    void OnPointerClick(const engine::PointerEventData& eventData) override;
    // The submit action does nothing.
    void OnSubmit() {}

    // Whether the target graphic (an Image, RawImage or Text) catches the pointer.
    void SetTargetRaycast(bool on) const;

protected:
    void Awake() override;
    void Update() override;
};

} // namespace TovixApp
