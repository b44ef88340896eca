/*
 * Keeps one current layer and switches by hiding the objects of all layers before showing those of
 * the current one. Awake builds the layer map, Start applies the initial layer, and PopLayer moves
 * to another. Showing and hiding all end in SetActiveLayer, which ignores layers without an object
 * list.
 */
#include "game/hud/UIGameCanvas.h"

#include "engine/scene/SceneObject.h"

namespace Havlora {

void UIGameCanvas::Awake() {
    CurrentLayer = EGameScreenLayer::Pause;
    Layers.clear();
    // The list is copied here, so later changes to GameLayerObjects do not reach the layer.
    Layers.emplace(EGameScreenLayer::Game, GameLayer{0, GameLayerObjects});
    Layers.emplace(EGameScreenLayer::Pause, GameLayer{1, std::nullopt});
    Layers.emplace(EGameScreenLayer::Congrats, GameLayer{2, std::nullopt});
}

void UIGameCanvas::Start() {
    // The scene starts on Pause, which holds nothing: the Game layer waits for PopLayer(0).
    SetActiveAll(false);
    SetActiveCurrentLayer(true);
}

void UIGameCanvas::PopLayer(int layer) {
    if (layer == static_cast<int>(CurrentLayer)) {
        return;
    }
    // A number with no entry in the map, such as 3, still becomes the current layer; everything is
    // then hidden and nothing shown.
    CurrentLayer = static_cast<EGameScreenLayer>(layer);
    SetActiveAll(false);
    SetActiveCurrentLayer(true);
}

void UIGameCanvas::SetActiveAll(bool active) {
    for (const auto& [layer, content] : Layers) {
        SetActiveLayer(layer, active);
    }
}

void UIGameCanvas::SetActiveCurrentLayer(bool active) {
    SetActiveLayer(CurrentLayer, active);
}

// Shows the layer's objects without changing CurrentLayer, so the next switch through PopLayer
// hides them again.
void UIGameCanvas::ActivateLayer(int layer) {
    SetActiveLayer(static_cast<EGameScreenLayer>(layer), true);
}

void UIGameCanvas::UnActivateLayer(int layer) {
    SetActiveLayer(static_cast<EGameScreenLayer>(layer), false);
}

bool UIGameCanvas::IsLayerValide(int layer) const {
    return IsLayerValide(static_cast<EGameScreenLayer>(layer));
}

bool UIGameCanvas::IsLayerValide(EGameScreenLayer layer) const {
    const auto found = Layers.find(layer);
    return found != Layers.end() && found->second.objects.has_value();
}

void UIGameCanvas::OnLayerPop() {
    if (OnLayerPopNotify) {
        OnLayerPopNotify(CurrentLayer);
    }
}

void UIGameCanvas::SetActiveLayer(EGameScreenLayer layer, bool active) {
    if (!IsLayerValide(layer)) {
        return;
    }
    // IsLayerValide has confirmed both the map entry and its object list, so neither at nor the
    // dereference can fail.
    for (const auto& handle : *Layers.at(layer).objects) {
        if (auto object = handle.lock(); object && !object->IsDestroyed()) {
            object->SetActive(active);
        }
    }
}

} // namespace Havlora
