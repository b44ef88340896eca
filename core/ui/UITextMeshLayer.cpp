/*
 * Copies the layer name and order to the object's TextMesh in Start; later changes to the two
 * fields do not reach it.
 */
#include "core/ui/UITextMeshLayer.h"

#include "core/utils/GameObjectExtensions.h"
#include "engine/ui/TextMesh.h"

namespace TovixHavlora {

void UITextMeshLayer::Start() {
    TovixCore::GameObjectExtensions::DoWithComponent<engine::TextMesh>(*this, [this](engine::TextMesh& text) {
        text.sortingLayerName = SortingLayer;
        text.sortingOrder = SortingOrder;
    });
}

} // namespace TovixHavlora
