#pragma once

#include <string>

#include "bridge/camera/CircularUnlocker.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "game/loop/TovixGame.h"
#include "game/render/LayerController.h"
#include "game/teeth/Tooth.h"

namespace Havlora::LockedGameScene {

struct Scene {
    TovixHavlora::TovixGame* game = nullptr;
    CircularUnlocker* lock = nullptr;
};

// A game scene without feedback templates: the main camera, a mouth of one tooth per zone under
// "Game", the face lock with its markers (its head counts as in the circle), and the game.
inline Scene Make(engine::Engine& engine) {
    auto& camera = engine.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();

    auto& root = engine.CreateObject("Game");
    for (int z = 0; z < 5; ++z) {
        root.CreateChild("Tooth" + std::to_string(z)).AddComponent<Tooth>().position =
            static_cast<ToothbrushPosition>(z);
    }
    auto& locker = root.CreateChild("Locker");
    auto& lock = locker.AddComponent<CircularUnlocker>();
    lock.jaugePosition = locker.CreateChild("JaugePosition").Handle();
    lock.zoneHead = locker.CreateChild("ZoneHead").Handle();
    auto& gameObject = root.CreateChild("TovixGame");
    gameObject.AddComponent<LayerController>();
    auto& game = gameObject.AddComponent<TovixHavlora::TovixGame>();
    game._Locker = lock.WeakFromThis<CircularUnlocker>();
    return {&game, &lock};
}

} // namespace Havlora::LockedGameScene
