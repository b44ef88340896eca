#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace Havlora {

// Root of the native message receiver family: registers a scene object's name with the native
// side, which then addresses its messages to that object.
class GenericPluginListener : public engine::Component {
public:
    virtual void InitializePlugin(const std::string& name) = 0;
};

} // namespace Havlora
