#pragma once

#include "engine/Forward.h"

namespace TovixApp {

// The loading overlay, loaded additively over the scene that asks for it: a dimmed canvas with
// a spinner ("LoadingCircle"), a counting text ("LoadingText") and the checker that closes it.
// The checker takes the app's LoadingActionList from the engine's services, where the project
// composition binds it.
class LoadingScene {
public:
    static constexpr const char* Name = "Loading";
    // Seconds the text counts over, as long as the overlay shows at the least.
    static constexpr float CountDuration = 2.0f;

    static void Build(engine::Scene& scene);
};

} // namespace TovixApp
