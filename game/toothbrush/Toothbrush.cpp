/*
 * Turns the first touch into a brush position and raises it each frame while somebody is
 * subscribed.
 */
#include "game/toothbrush/Toothbrush.h"

#include "engine/Engine.h"
#include "engine/render/Screen.h"

namespace Havlora {

void Toothbrush::Update() {
    engine::Engine& engine = GetEngine();
    if (engine.GetInput().TouchCount() > 0) {
        pointer_ = engine.GetInput().GetTouch(0).position;
    }
    if (!fakedToothBrushPosition_.HasSubscribers()) {
        return;
    }
    // Without a screen of positive size the divisions below have no meaning, so no event is
    // raised. On a 1000 x 2000 screen, a touch at (250, 500) gives (0.25, 0.75).
    const auto screen = engine.Services().TryResolve<engine::Screen>();
    if (!screen || screen->Width() <= 0 || screen->Height() <= 0) {
        return;
    }
    const auto width = static_cast<float>(screen->Width());
    const auto height = static_cast<float>(screen->Height());
    // Screen y runs upwards, the image's downwards.
    fakedToothBrushPosition_.Raise({pointer_.x / width, 1 - pointer_.y / height}, {});
}

} // namespace Havlora
