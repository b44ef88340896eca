#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace TovixApp {

// Adds a scene beside whatever scene holds it, each time it is enabled: a plain (not
// asynchronous) additive load, so the loaded scenes keep running.
class LoadSetupScene : public engine::Component {
public:
    LoadSetupScene() = default;
    explicit LoadSetupScene(std::string scene) : setupScene(std::move(scene)) {}

    // The scene added; a name the engine does not know is the engine's error.
    std::string setupScene;

protected:
    void OnEnable() override;
};

} // namespace TovixApp
