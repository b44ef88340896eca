#pragma once

#include "engine/Forward.h"

namespace TovixCore {

// The build's feature switches. Install it before anything that reads them while installing
// (the analytics installer).
class FeatureToggleInstaller {
public:
    void InstallBindings(engine::Container& container) const;
};

} // namespace TovixCore
