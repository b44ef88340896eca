/*
 * Builds the fake context for every request and gives the caller ownership; a null timer passes
 * through, to be replaced in the context's constructor.
 */
#include "bridge/device/BrushingContextFactory.h"

#include <utility>

#include "bridge/device/FakeSemiSupervisedContext.h"

namespace Havlora {

std::unique_ptr<ISemiSupervisedContext> BrushingContextFactory::CreateSemiSupervisedBrushingInterface(
    ZoneAmount zoneAmount, PrescribedArea prescribedArea, std::shared_ptr<IRepeatingTimer> timer) {
    return std::make_unique<FakeSemiSupervisedContext>(zoneAmount, prescribedArea, std::move(timer));
}

} // namespace Havlora
