#pragma once

#include <memory>
#include <vector>

#include "app/home/AchievementData.h"
#include "engine/Forward.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace TovixApp {

// Lays out one trophy tile per achievement, left to right from the top-left corner, starting a
// new row once a tile would reach past the display's width.
class AchievementDisplay : public engine::Component {
public:
    // Space around the grid and between tiles in a row; rows are 1 apart.
    static constexpr float Spacing = 10;
    static constexpr float RowGap = 1;

    std::vector<std::shared_ptr<const AchievementData>> achievements;
    // Builds a tile whose root carries a RectTransform and a UIAchievement.
    engine::Prefab achievementTemplate;

    // The tiles made at start, in list order.
    const std::vector<engine::ObjectHandle>& Tiles() const { return tiles_; }

protected:
    void Start() override;

private:
    engine::ComponentHandle<engine::RectTransform> _transform;
    engine::Vector2 _startLocalPosition;
    std::vector<engine::ObjectHandle> tiles_;
};

} // namespace TovixApp
