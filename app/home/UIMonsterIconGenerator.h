#pragma once

#include <vector>

#include "engine/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace Havlora {
class MapLevelConfig;
}

namespace TovixApp {

// A centred row of the icons of a world's monsters; bosses get none.
class UIMonsterIconGenerator : public engine::Component {
public:
    // Between two icons.
    static constexpr float Gap = 130;

    // Builds an icon whose root carries a RectTransform and an Image.
    engine::Prefab iconTemplate;
    // The icons made last time.
    std::vector<engine::ObjectHandle> icons;

    // Replaces the icons by those of the world's monsters, in the order of its enemy list.
    void GenerateIcons(const Havlora::MapLevelConfig& config);

protected:
    void OnEnable() override;

private:
    bool enabledOnce_ = false;
};

} // namespace TovixApp
