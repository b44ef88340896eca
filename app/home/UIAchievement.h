#pragma once

#include <memory>
#include <string>

#include "engine/Forward.h"
#include "engine/scene/Component.h"

namespace TovixApp {

// One trophy tile: the raw image of its object and the first text label among its children.
class UIAchievement : public engine::Component {
public:
    // The object takes `name`; a missing picture leaves the image as it is.
    void SetAchievementInfo(std::shared_ptr<engine::Texture2D> picture, const std::string& name);
};

} // namespace TovixApp
