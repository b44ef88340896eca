#pragma once

#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace Havlora {

// Stands in for the detector's brush region with the pointer, for the scene to wire where no
// camera detection runs.
class Toothbrush : public engine::Component {
public:
    // Position and size in image ratios, as the detector's brush-region event gives them.
    engine::Sink<engine::Vector2, engine::Vector2> FakedToothBrushPosition() {
        return engine::Sink<engine::Vector2, engine::Vector2>(fakedToothBrushPosition_);
    }

protected:
    void Update() override;

private:
    engine::Event<engine::Vector2, engine::Vector2> fakedToothBrushPosition_;
    // Where the pointer was last seen; it stays there when no finger is down.
    engine::Vector2 pointer_;
};

} // namespace Havlora
