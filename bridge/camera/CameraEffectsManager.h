#pragma once

#include <memory>
#include <vector>

#include "engine/Forward.h"
#include "engine/scene/Component.h"

namespace Havlora {

// The filter chooser: puts an FX material on the camera image shown by this object.
class CameraEffectsManager : public engine::Component {
public:
    // std::out_of_range for an index outside effects.
    void AddEffectByIndex(int index);
    void AddEffectByMat(std::shared_ptr<engine::Material> mat);

    std::vector<std::shared_ptr<engine::Material>> effects;
};

} // namespace Havlora
