#pragma once

#include "bridge/camera/CircularUnlocker.h"
#include "engine/Forward.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace Havlora {

// Tints the camera-effect image of this object, and places the face lock's circle from the
// saved calibration of the camera picture.
class camEffect : public engine::Component {
public:
    // The image takes the colour; the lock, when set, takes the calibration's scale and offset.
    // An offset that was never saved leaves the lock's centre where it was.
    void setColor(engine::Color col);

    // May be empty.
    engine::ComponentHandle<CircularUnlocker> circularUnlock;

protected:
    // Tints with the effect colour of the world being played; without one it logs and leaves all as it is.
    void Start() override;
};

} // namespace Havlora
