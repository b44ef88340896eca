/*
 * Shows the session time as minutes and seconds, rewriting the Text found in Start on every Update
 * while that text and the game data exist.
 */
#include "game/components/TimerTextOnTovixTimer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/session/GameDataManager.h"

namespace Havlora {

namespace {

// Pads to at least two digits and cuts nothing, so 100 minutes shows as "100:00".
std::string TwoDigits(double value) {
    std::string digits = std::to_string(static_cast<long long>(value));
    return digits.size() < 2 ? "0" + digits : digits;
}

} // namespace

std::string TimerTextOnTovixTimer::Format(float seconds) {
    // Negative time is shown as "00:00". Fractions are rounded down: 75.9 seconds gives 1 minute
    // and 15 seconds, "01:15".
    const double t = std::max(0.0, static_cast<double>(seconds));
    return TwoDigits(std::floor(t / 60)) + ":" + TwoDigits(std::floor(std::fmod(t, 60.0)));
}

void TimerTextOnTovixTimer::Start() {
    if (auto* text = Object().GetComponentInChildren<engine::Text>()) {
        text_ = text->WeakFromThis<engine::Text>();
    }
}

void TimerTextOnTovixTimer::Update() {
    auto text = text_.lock();
    const GameDataManager* data = GameDataManager::Instance();
    if (text == nullptr || text->IsDestroyed() || data == nullptr) {
        return;
    }
    text->text = Format(data->SessionTime());
}

} // namespace Havlora
