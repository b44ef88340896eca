/*
 * Asks for the scene again on each enable; nothing here unloads it.
 */
#include "app/startup/LoadSetupScene.h"

#include "engine/Engine.h"

namespace TovixApp {

void LoadSetupScene::OnEnable() {
    GetEngine().Scenes().Load(setupScene, engine::LoadSceneMode::Additive);
}

} // namespace TovixApp
