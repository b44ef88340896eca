#pragma once

#include "engine/Forward.h"
#include "engine/scene/Prefab.h"

namespace TovixApp {

// The world map's panel content: the scrolling map with one island per world, the area a zoomed
// island moves to, and the world's detail interface (mask icons, title, back and play controls).
class MapPanel {
public:
    static constexpr const char* MapName = "Map";
    static constexpr const char* SelectedWorldAreaName = "SelectedWorldArea";
    static constexpr const char* WorldUIName = "WorldUI";
    static constexpr const char* DetailsName = "WorldDetails";
    static constexpr const char* BackButtonName = "BackToMap";
    static constexpr const char* PlayButtonName = "PlayWorld";
    static constexpr int MaskSlots = 5;
    // Island k stands StartY + k x Spacing above the map's centre.
    static constexpr float StartY = -600;
    static constexpr float Spacing = 700;
    // Texts.
    static constexpr const char* WorldWordKey = "MAP_WORLD";
    static constexpr const char* MaskLockedKey = "MAP_MASK_LOCKED";
    static constexpr const char* IslandLockedKey = "MAP_ISLAND_LOCKED";

    MapPanel() = delete;

    // Builds the content under `panel` (given a UIPanel, a RectTransform and an Animator for the
    // zoom when it has none). The islands are made when the map starts, from the game save.
    static void Build(engine::SceneObject& panel, const engine::Container& container);
    // One world's object on the map.
    static engine::Prefab WorldTemplate();
};

} // namespace TovixApp
