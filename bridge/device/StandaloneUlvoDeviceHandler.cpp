/*
 * Holds the one desktop call that is not an empty inline: asking for the model throws instead of
 * returning Unknown.
 */
#include "bridge/device/StandaloneUlvoDeviceHandler.h"

#include "core/collections/CollectionErrors.h"

namespace Havlora {

GenericUlvoDeviceHandler::HVTBModel StandaloneUlvoDeviceHandler::GetCurrentToothbrushModel() {
    throw TovixCore::NotImplementedError(
        "StandaloneUlvoDeviceHandler::GetCurrentToothbrushModel is not implemented");
}

} // namespace Havlora
