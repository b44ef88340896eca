#pragma once

#include "bridge/backend/IBackendService.h"
#include "bridge/backend/IExternalAppDataBackend.h"
#include "bridge/backend/ILegacyExternalAppData.h"
#include "bridge/backend/IPlumbingBackendService.h"

namespace Havlora {

// Everything the connector asks of the native backend.
class INativeBackendServices : public IBackendService,
                               public Detail::IExternalAppDataBackend,
                               public Detail::IPlumbingBackendService,
                               public Detail::ILegacyExternalAppData {};

} // namespace Havlora
