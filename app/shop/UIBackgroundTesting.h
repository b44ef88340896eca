#pragma once

#include <memory>
#include <vector>

#include "engine/Forward.h"
#include "engine/scene/Component.h"

namespace Havlora {

// Steps the image on its own object through a list of sprites, back to the first after the last.
class UIBackgroundTesting : public engine::Component {
public:
    // Set in the scene.
    std::vector<std::shared_ptr<const engine::Sprite>> backgrounds;
    int index = 0;

    void NextBaground();

protected:
    void OnEnable() override;

private:
    void Show();
};

} // namespace Havlora
