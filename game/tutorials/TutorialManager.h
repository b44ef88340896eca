#pragma once

#include <string>
#include <vector>

#include "engine/Forward.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace Havlora {

// Shows the tutorial a choice control picks, and loads the next scene once it is over.
class TutorialManager : public engine::Component {
public:
    engine::ObjectHandle tutorialPanel;
    std::string nextScene;

    // Builds the template under the panel and launches the Tutorial on its root (a missing one is
    // logged by the component lookup). std::logic_error when the panel is gone.
    void OnTutorialChoice(const engine::Prefab& tutorialTemplate);
    void OnTutorialEnd();

private:
    std::vector<engine::Subscription> tutorialEnds_;
};

} // namespace Havlora
