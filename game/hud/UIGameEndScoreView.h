#pragma once

#include "engine/Forward.h"
#include "engine/scene/Component.h"

namespace Havlora {

// The game's final diamond count on the end screen.
class UIGameEndScoreView : public engine::Component {
public:
    // Set in the scene.
    engine::ComponentHandle<engine::Text> ScoreLabel;

protected:
    void OnEnable() override;
};

} // namespace Havlora
