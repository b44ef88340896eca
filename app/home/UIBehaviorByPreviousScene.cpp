#include "app/home/UIBehaviorByPreviousScene.h"

#include <algorithm>

#include "core/scenes/SceneUtils.h"

namespace TovixApp {

void UIBehaviorByPreviousScene::Start() {
    const std::string& previous = TovixCore::SceneUtils::LatestScene();
    // Empty until a scene load was asked: an empty name in the list must not match then.
    if (!previous.empty() && std::ranges::find(ScenesToCompare, previous) != ScenesToCompare.end()) {
        OnPreviousSceneMatches.Raise();
    }
}

} // namespace TovixApp
