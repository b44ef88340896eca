#pragma once

#include "engine/Forward.h"

namespace TovixApp {

// The testers' random progress store, bound under its own class only: code asking for the
// progress store by its interface still gets the real one.
class SecretMenuInstaller {
public:
    void InstallBindings(engine::Container& container) const;
};

} // namespace TovixApp
