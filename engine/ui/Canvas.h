#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Marks the root of a UI tree.
class Canvas : public Component {};

} // namespace engine
