#pragma once

#include "engine/Forward.h"
#include "engine/scene/Component.h"

namespace Havlora {

class RotateUIPivotObject;

// Turns the needle on its own object by the share of the game left: a full turn at the begin.
class RotateNeedleOnTovixTimer : public engine::Component {
protected:
    void Start() override;
    void Update() override;

private:
    engine::ComponentHandle<RotateUIPivotObject> _rotateUI;
};

} // namespace Havlora
