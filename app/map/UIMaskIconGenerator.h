#pragma once

#include <vector>

#include "engine/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace Havlora {
class MapLevelConfig;
struct GameData;
} // namespace Havlora

namespace TovixApp {

// The masks of an opened world as a row of slots: a won mask shows its icon, one still to win a
// lock, one won more than once its count; the title reads the localized word and the world's
// number. Tapping a locked slot opens a bubble beside it (a UIminiPopup). It only reads the save.
class UIMaskIconGenerator : public engine::Component {
public:
    // Set in the scene. Each slot has an Image for the icon and, among its direct children, a
    // lock image and a count badge (a RawImage with a Text below it).
    std::vector<engine::ObjectHandle> Slots;
    engine::Prefab popupLockedRight;
    engine::Prefab popupLockedLeft;
    // Carries a LocalizedTextItem whose translation is the word before the number.
    engine::ComponentHandle<engine::Text> levelText;
    // The bubble now shown.
    engine::ObjectHandle pop;

    // Fills the first slots with the world's first masks, as the current profile's save has them.
    void GenerateIcons(const Havlora::MapLevelConfig& world);
    // The same from a save already loaded.
    void GenerateIcons(const Havlora::MapLevelConfig& world, const Havlora::GameData& data);
    // Opens the bubble beside the slot's position object, replacing the one shown.
    void displayLockPopupRight(engine::SceneObject& position);
    void displayLockPopupLeft(engine::SceneObject& position);

private:
    void DisplayLockPopup(const engine::Prefab& bubble, engine::SceneObject& position);
};

} // namespace TovixApp
