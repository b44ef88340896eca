#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace Havlora {

// A button's scene change: the scene launcher replaces the open scenes with the named one.
class SwitchScene : public engine::Component {
public:
    void LaunchScene(const std::string& name);
};

} // namespace Havlora
