#pragma once

#include <memory>
#include <utility>

#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
}

namespace TovixHavlora {

// Keeps its element on another: each frame its anchored position becomes the other's. Nothing
// moves once the other is gone.
class UIimageFollowOther : public engine::Component {
public:
    UIimageFollowOther() = default;
    explicit UIimageFollowOther(std::weak_ptr<engine::RectTransform> followed) : rec(std::move(followed)) {}

    std::weak_ptr<engine::RectTransform> rec;

protected:
    void Update() override;
};

} // namespace TovixHavlora
