/*
 * Hands the given scene name to the shared launcher in Single mode.
 */
#include "app/home/SwitchScene.h"

#include "core/scenes/SceneUtils.h"

namespace Havlora {

void SwitchScene::LaunchScene(const std::string& name) {
    TovixCore::SceneUtils::LaunchScene(name, engine::LoadSceneMode::Single);
}

} // namespace Havlora
