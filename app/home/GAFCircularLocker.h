#pragma once

#include "engine/Forward.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
}

namespace Havlora {
class CircularUnlocker;
}

namespace TovixApp {

// The face lock's gauge as a fill animation: each frame its animator shows the frame of
// "animFillJauge" that the lock's progress names, so the gauge follows the lock instead of
// running by itself.
class GAFCircularLocker : public engine::Component {
public:
    static constexpr const char* FillState = "animFillJauge";

    engine::ComponentHandle<Havlora::CircularUnlocker> locker;

protected:
    void Start() override;
    void Update() override;

private:
    engine::ComponentHandle<engine::Animator> Clip;
};

} // namespace TovixApp
