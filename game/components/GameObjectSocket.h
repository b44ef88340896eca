#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace Havlora {

// Marks a named attachment point of a scene object tree.
class GameObjectSocket : public engine::Component {
public:
    std::string SocketName;
};

} // namespace Havlora
