#pragma once

#include "engine/scene/Component.h"
#include "game/progress/MapLevelConfig.h"

namespace TovixApp {

// The world an island of the map stands for, set as the map builds it.
class WorldEmbedConfig : public engine::Component {
public:
    Havlora::MapLevelConfig config;
};

} // namespace TovixApp
