#pragma once

#include "engine/scene/Prefab.h"

namespace TovixCore {

// The template of each screen of a flow.
template <class ScreensEnum>
class IScreenToPrefabMap {
public:
    virtual ~IScreenToPrefabMap() = default;
    // An empty template for a screen that has none.
    virtual engine::Prefab GetPrefabFromScreen(ScreensEnum screenEnum) const = 0;

protected:
    IScreenToPrefabMap() = default;
    IScreenToPrefabMap(const IScreenToPrefabMap&) = default;
    IScreenToPrefabMap& operator=(const IScreenToPrefabMap&) = default;
};

} // namespace TovixCore
