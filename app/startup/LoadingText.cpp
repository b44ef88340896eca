#include "app/startup/LoadingText.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/startup/LoadingCircle.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace TovixApp {

std::string LoadingText::Format(float progress) {
    return fmt::format("{}{:.1f}%", Heading, progress * 100.0f);
}

void LoadingText::Start() {
    if (auto* text = Object().GetComponent<engine::Text>()) {
        _text = text->WeakFromThis<engine::Text>();
    }
    if (auto* circle = Object().GetComponentInChildren<LoadingCircle>()) {
        _loadingCircle = circle->WeakFromThis<LoadingCircle>();
    }
    _timer = 0;
    _end = false;
}

void LoadingText::Update() {
    if (_end) {
        return;
    }
    _timer += GetEngine().GetTime().deltaTime;
    // No time to count over: done at once, never a division by zero.
    const float progress = loadingTime > 0.0f ? std::min(_timer / loadingTime, 1.0f) : 1.0f;
    if (const auto text = _text.lock()) {
        text->text = Format(progress);
    }
    if (const auto circle = _loadingCircle.lock()) {
        circle->SetFilledAmount(progress, true);
    }
    if (progress >= 1.0f) {
        // Marked first, so a listener that resets the count is not undone.
        _end = true;
        endEvent.Raise();
    }
}

void LoadingText::Reset() {
    _timer = 0;
    _end = false;
    if (const auto circle = _loadingCircle.lock()) {
        circle->SetFilledAmount(0, true);
    }
}

} // namespace TovixApp
