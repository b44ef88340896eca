#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace TovixApp {

// Each time it is enabled: `OnFirstGame` the first time for a profile that has not finished a
// game, then "focusStartGame" + profile id is set to 1 in the settings store; `OnClassicGame`
// once that key is 1 or a game was finished.
class UIFocusFirstGame : public engine::Component {
public:
    engine::Event<> OnFirstGame;
    engine::Event<> OnClassicGame;

protected:
    void OnEnable() override;
};

} // namespace TovixApp
