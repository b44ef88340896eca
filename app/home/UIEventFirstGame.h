#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace TovixApp {

// Once, when it starts: `OnClassicGame` for a current profile (local or remote) that has
// finished a game, as the persisted save counts them; `OnFirstGame` otherwise.
class UIEventFirstGame : public engine::Component {
public:
    engine::Event<> OnFirstGame;
    engine::Event<> OnClassicGame;

    // Whether a profile was current when it started.
    bool connected = false;

protected:
    void Start() override;
};

} // namespace TovixApp
