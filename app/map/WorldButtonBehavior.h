#pragma once

#include "engine/Forward.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace TovixApp {

class UIWorldMapButton;

// Zooms an island of the world map in and out and shows a locked island's lock popup. Zoomed in,
// the world object sits in the selected-world area at (0, panel height x 0.5 + 350), the other
// islands hidden, the map locked and the world's detail interface ("WorldUI") with its mask
// icons shown; each way the move takes `duration` seconds and lands exactly on its end.
class WorldButtonBehavior : public engine::Component {
public:
    static constexpr const char* WorldUITag = "WorldUI";
    static constexpr float ZoomRise = 350;

    // Set in the scene.
    engine::ComponentHandle<UIWorldMapButton> HitBox;
    engine::Prefab miniPopUpLock;
    engine::ObjectHandle contener;
    // Set by the map generator.
    engine::ObjectHandle selectedWorldArea;

    bool isWorldActive = false;
    engine::ObjectHandle firstParent;
    engine::Vector2 basePosition;
    engine::Vector2 startPosition;
    engine::Vector2 finalPosition;
    engine::Vector3 startScale{1, 1, 1};
    engine::Vector3 finalScale{1, 1, 1};
    float timer = 0;
    float duration = 0.5f;
    engine::ObjectHandle worldUI;
    engine::ObjectHandle parentGameobject;
    engine::ObjectHandle pop;

    // Called as the press animation releases.
    void ActiveWorld();
    // Called by the map when leaving the zoomed view.
    void DeactiveWorld();
    // Shows the lock popup beside `trans`, replacing the one shown.
    void displayLockPopupRight(engine::SceneObject& trans);

protected:
    void Start() override;
    void Update() override;
};

} // namespace TovixApp
