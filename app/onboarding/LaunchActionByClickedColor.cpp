/*
 * Runs a stored callback when the pixels under a tap show the link's colour. ClickAction stores
 * the callback and starts the routine, which waits for the end of the frame, takes a screenshot
 * and hands it with the pointer position to SquareHasColor. The callback stays in ClickEvent after
 * a miss or a hit.
 */
#include "app/onboarding/LaunchActionByClickedColor.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/utils/TextureUtils.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Texture2D.h"

namespace TovixApp {

namespace {

// Strict comparison: a difference of exactly colorTolerance is no match, nor is a channel that is
// not a number.
bool Near(float a, float b) {
    return std::fabs(a - b) < LaunchActionByClickedColor::colorTolerance;
}

} // namespace

void LaunchActionByClickedColor::ClickAction(std::function<void()> action) {
    ClickEvent = std::move(action);
    StartRoutine(CheckClickedColorAndLaunchEvent());
}

engine::Routine LaunchActionByClickedColor::CheckClickedColorAndLaunchEvent() {
    co_await engine::WaitForEndOfFrame();
    engine::Engine& engine = GetEngine();
    // Read after the wait, so the position and the screenshot belong to the same moment.
    const engine::Vector2 at = engine.GetInput().MousePosition();
    bool hit = false;
    {
        // The inner block destroys the screenshot before ClickEvent runs.
        const engine::Texture2D frame = TovixCore::TextureUtils::TakeScreenshot(engine);
        hit = SquareHasColor(frame, at, ClickableColor);
    }
    if (hit && ClickEvent) {
        ClickEvent();
    }
}

bool LaunchActionByClickedColor::SquareHasColor(const engine::Texture2D& frame, const engine::Vector2& at,
                                                const engine::Color& color) {
    // Far outside any screen (not a number too), so the casts stay defined.
    const auto pixel = [](float v) {
        constexpr float bound = 1e7f;
        return static_cast<int>(v > -bound ? std::floor(std::min(v, bound)) : -bound);
    };
    const int left = pixel(at.x);
    const int bottom = pixel(at.y);
    const int x0 = std::max(left, 0);
    const int y0 = std::max(bottom, 0);
    // With at.x = -3.5, left is -4 and the columns read are 0 to 5.
    const int x1 = std::min(left + sampleSize, frame.Width());
    const int y1 = std::min(bottom + sampleSize, frame.Height());
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const engine::Color pixel = frame.GetPixel(x, y);
            if (Near(pixel.r, color.r) && Near(pixel.g, color.g) && Near(pixel.b, color.b)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace TovixApp
