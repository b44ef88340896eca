#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/Forward.h"
#include "engine/scene/Component.h"

namespace Havlora {

// The game scene's one interface canvas: its objects grouped by screen layer, the objects of the
// current layer shown and the others hidden. Its operations are bound to controls and animation
// events of the scene.
class UIGameCanvas : public engine::Component {
public:
    enum class EGameScreenLayer : int {
        None = -1,
        Game = 0,
        Pause = 1,
        Congrats = 2,
        Screenshot = 3,
        End = 4
    };

    struct GameLayer {
        int index = 0;
        // None: the layer has no objects of its own and is not valid.
        std::optional<std::vector<engine::ObjectHandle>> objects;
    };

    // Set in the scene: the objects of the Game layer.
    std::vector<engine::ObjectHandle> GameLayerObjects;
    EGameScreenLayer CurrentLayer = EGameScreenLayer::Pause;
    // Built when the canvas wakes.
    std::map<EGameScreenLayer, GameLayer> Layers;
    // Told by OnLayerPop; nothing sets it by default.
    std::function<void(EGameScreenLayer)> OnLayerPopNotify;

    void PopLayer(int layer);
    void SetActiveAll(bool active);
    void SetActiveCurrentLayer(bool active);
    void ActivateLayer(int layer);
    void UnActivateLayer(int layer);
    bool IsLayerValide(int layer) const;
    bool IsLayerValide(EGameScreenLayer layer) const;
    void OnLayerPop();

protected:
    void Awake() override;
    void Start() override;

private:
    void SetActiveLayer(EGameScreenLayer layer, bool active);
};

} // namespace Havlora
