/*
 * Runs the pulse from two sides: a routine flips the sign of _way each second, while Update adds
 * the frame time with that sign to _timer and mixes the colours by it. The mix is clamped to 0..1,
 * since the timer itself may overshoot by part of a frame.
 */
#include "app/home/GlowText.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ui/Text.h"

namespace TovixApp {

void GlowText::Start() {
    if (auto* text = Object().GetComponent<engine::Text>()) {
        _text = text->WeakFromThis<engine::Text>();
    }
    _way = 1;
    StartRoutine(FlipEverySecond());
}

engine::Routine GlowText::FlipEverySecond() {
    while (true) {
        co_await engine::WaitForSeconds(_duration);
        _way = -_way;
    }
}

void GlowText::Update() {
    _timer += GetEngine().GetTime().deltaTime * _way;
    const auto text = _text.lock();
    if (!text) {
        return;
    }
    const float t = std::clamp(_timer, 0.0f, 1.0f);
    const auto mix = [t](float a, float b) { return a + (b - a) * t; };
    text->color = engine::Color{mix(StartColor.r, EndColor.r), mix(StartColor.g, EndColor.g),
                                mix(StartColor.b, EndColor.b), mix(StartColor.a, EndColor.a)};
}

} // namespace TovixApp
