#pragma once

#include <string>
#include <vector>

#include "engine/Forward.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace TovixApp {

// The world map: one island per configured world, built when the map starts, island k moved up
// by startYPosition + k x deltaBetweenWorlds[0]. Each island shows its lock state from the save
// and the world named by "newWorldUnlocked" plays its unlock animation once (the key is deleted
// after the build). The map then scrolls to the last unlocked island.
class WorldMapGenerator : public engine::Component {
public:
    // Set in the scene. A world object: a RectTransform and a WorldEmbedConfig on its root; the
    // island button (Animator, UIWorldMapButton, WorldButtonBehavior, texts) below it; and
    // UIIslandConfig images.
    engine::Prefab worldTemplate;
    float startYPosition = 0;
    engine::ObjectHandle selectedWorldArea;
    // Its first element is the spacing between two islands; none counts as 0.
    std::vector<float> deltaBetweenWorlds;

    std::vector<engine::ObjectHandle> generateWorlds_;
    engine::Event<> OnSelectedIsland;

    void GenerateWorlds();
    // Scrolls the map by the offset of the last unlocked island from the first (one spacing
    // more when `unlocked` is false).
    void SetPositionLastIsland(bool unlocked);
    // Replaces what `contener` holds by the island template at resource path `origin`.
    void displayRepresentation(engine::SceneObject& contener, const std::string& origin, bool newUnlocked);
    void HideAllExceptMe(const engine::SceneObject& world);
    void DisplayAll();
    // Zooms the shown unlocked island out and shows every island again.
    void BackToMapView();
    // Makes the shown world the world of play.
    void SetActiveConfig();

protected:
    void Start() override;

private:
    float Spacing() const { return deltaBetweenWorlds.empty() ? 0.0f : deltaBetweenWorlds.front(); }

    std::vector<engine::Subscription> islandClicks_;
};

} // namespace TovixApp
