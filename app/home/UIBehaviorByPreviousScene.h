#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace TovixApp {

// Tells the scene, once when it starts, that it was reached from one of the named scenes.
class UIBehaviorByPreviousScene : public engine::Component {
public:
    std::vector<std::string> ScenesToCompare;
    engine::Event<> OnPreviousSceneMatches;

protected:
    void Start() override;
};

} // namespace TovixApp
