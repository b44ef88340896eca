#pragma once

#include <memory>

#include "engine/Forward.h"
#include "engine/scene/Component.h"

namespace TovixApp {

// Gives the image on its object the picture of its island's lock state.
class UIIslandConfig : public engine::Component {
public:
    std::shared_ptr<const engine::Sprite> IslandSprite;
    std::shared_ptr<const engine::Sprite> IslandLockSprite;

    // Without an image on the object, the lookup's error is logged and nothing changes.
    void Lock();
    void Unlock();
};

} // namespace TovixApp
