#pragma once

#include <memory>

#include "bridge/device/ISemiSupervisedContext.h"
#include "bridge/device/RepeatingTimer.h"

namespace Havlora {

class BrushingContextFactory {
public:
    // A fake context holding the area, its results already started; the zone amount is not
    // used. The timer is the thread timer unless a tick source is given.
    static std::unique_ptr<ISemiSupervisedContext>
    CreateSemiSupervisedBrushingInterface(ZoneAmount zoneAmount, PrescribedArea prescribedArea,
                                          std::shared_ptr<IRepeatingTimer> timer = nullptr);
};

} // namespace Havlora
