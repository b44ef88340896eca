#pragma once

#include <memory>

#include "engine/Forward.h"
#include "engine/scene/Component.h"

namespace TovixApp {

// Keeps the object on one corner of a panel's rectangle, on x, y or both, each frame.
class AlginObjectOnPanel : public engine::Component {
public:
    bool AlignOnX = false;
    bool AlignOnY = false;
    bool Right = false;
    bool Bottom = false;
    engine::ComponentHandle<engine::RectTransform> Rect;

protected:
    void Update() override;
};

} // namespace TovixApp
