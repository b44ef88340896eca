#pragma once

#include <memory>
#include <string>

#include "engine/render/Texture2D.h"

namespace TovixApp {

// One trophy as configured: its picture and texts.
struct AchievementData {
    std::shared_ptr<engine::Texture2D> representation;
    std::string title;
    // Not shown by the trophy grid.
    std::string description;
};

} // namespace TovixApp
