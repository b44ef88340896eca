/*
 * Applies the configured orientation once, at Start; changing Orientation afterwards does not turn
 * the screen by itself.
 */
#include "core/scenes/ScreenOrientationConfig.h"

#include "engine/Engine.h"

namespace TovixCore {

void ScreenOrientationConfig::Start() {
    if (Orientation == engine::ScreenOrientation::Unknown) {
        return;
    }
    if (auto screen = GetEngine().Services().TryResolve<engine::Screen>()) {
        screen->SetOrientation(Orientation);
    }
}

} // namespace TovixCore
