#pragma once

#include <string>
#include <utility>

#include "engine/scene/Component.h"

namespace TovixHavlora {

// Sets where the object's 3D text is drawn, once, when it starts.
class UITextMeshLayer : public engine::Component {
public:
    UITextMeshLayer() = default;
    UITextMeshLayer(std::string layer, int order) : SortingLayer(std::move(layer)), SortingOrder(order) {}

    std::string SortingLayer;
    int SortingOrder = 0;

protected:
    void Start() override;
};

} // namespace TovixHavlora
