/*
 * Runs the chosen tutorial, then changes scene: OnTutorialChoice builds it under the panel,
 * subscribes to its end and launches it, and that end signal loads nextScene.
 */
#include "game/tutorials/TutorialManager.h"

#include <stdexcept>

#include "core/scenes/SceneUtils.h"
#include "core/utils/GameObjectExtensions.h"
#include "engine/scene/SceneObject.h"
#include "game/tutorials/Tutorial.h"

namespace Havlora {

void TutorialManager::OnTutorialChoice(const engine::Prefab& tutorialTemplate) {
    auto panel = tutorialPanel.lock();
    if (!panel || panel->IsDestroyed()) {
        throw std::logic_error("TutorialManager: no tutorial panel");
    }
    if (!tutorialTemplate) {
        throw std::invalid_argument("TutorialManager: empty tutorial template");
    }
    engine::SceneObject& made = tutorialTemplate(*panel);
    TovixCore::GameObjectExtensions::DoWithComponent<Tutorial>(made, [this](Tutorial& tutorial) {
        // Connected before Launch, since a tutorial that ended inside Launch would otherwise go
        // unheard.
        tutorialEnds_.push_back(tutorial.OnTutorialEnd().Connect([this] { OnTutorialEnd(); }));
        tutorial.Launch();
    });
}

void TutorialManager::OnTutorialEnd() {
    TovixCore::SceneUtils::LaunchScene(nextScene, engine::LoadSceneMode::Single);
}

} // namespace Havlora
