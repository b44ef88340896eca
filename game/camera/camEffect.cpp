#include "game/camera/camEffect.h"

#include <algorithm>
#include <optional>
#include <string>

#include "bridge/camera/TovixWebCamImageUpdate.h"
#include "core/logging/MobileDebugView.h"
#include "core/utils/GameObjectExtensions.h"
#include "core/utils/TextParse.h"
#include "engine/Engine.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Image.h"
#include "game/progress/ResourcesBank.h"

namespace Havlora {

namespace {

// The saved offset. It is written in the "C" form; a decimal comma, as older saves wrote it on
// phones set to such a language, is read too.
std::optional<float> SavedOffset(const engine::SettingsStore& settings, const char* key) {
    std::string text = settings.GetString(key);
    if (auto value = TovixCore::ParseFloat(text)) {
        return *value;
    }
    if (std::count(text.begin(), text.end(), ',') == 1 && text.find('.') == std::string::npos) {
        std::replace(text.begin(), text.end(), ',', '.');
        if (auto value = TovixCore::ParseFloat(text)) {
            return *value;
        }
    }
    return std::nullopt;
}

} // namespace

void camEffect::setColor(engine::Color col) {
    TovixCore::GameObjectExtensions::DoWithComponent<engine::Image>(
        *this, [col](engine::Image& image) { image.color = col; });
    const auto unlocker = circularUnlock.lock();
    if (!unlocker) {
        return;
    }
    const engine::SettingsStore& settings = GetEngine().Settings();
    const float ratio = static_cast<float>(settings.GetInt(TovixWebCamImageUpdate::PourcentMaskKey)) / 100;
    unlocker->percentRadius = ratio;
    if (const auto x = SavedOffset(settings, TovixWebCamImageUpdate::MaskXKey)) {
        unlocker->posX = ratio * *x;
    }
    if (const auto y = SavedOffset(settings, TovixWebCamImageUpdate::MaskYKey)) {
        unlocker->posY = ratio * *y;
    }
}

void camEffect::Start() {
    const ResourcesBank* bank = ResourcesBank::Instance();
    if (bank == nullptr || !bank->WorldConfig()) {
        // The photo booth and the gallery show the camera outside any game.
        MobileDebugView::LogWarning(
            "camEffect: no world is being played, the camera effect keeps its colour");
        return;
    }
    setColor(bank->WorldConfig()->effectColor);
}

} // namespace Havlora
