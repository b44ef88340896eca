/*
 * Shows an update popup if the wall clock has reached a configured Unix timestamp. Start connects
 * the button, hides the popup and then runs CheckDateToUpdate, which parses the stamp and compares
 * it with the current time; a click opens the store page address. No timer repeats the check, so a
 * date that passes later shows nothing until CheckDateToUpdate is called again.
 */
#include "core/ui/UIcheckDateToUpdate.h"

#include <cstdint>
#include <utility>

#include "core/logging/MobileDebugView.h"
#include "core/utils/TextParse.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

namespace TovixHavlora {

UIcheckDateToUpdate::UIcheckDateToUpdate(Setup setup) : setup_(std::move(setup)) {}

void UIcheckDateToUpdate::Start() {
    if (auto button = setup_.buttonUpdate.lock()) {
        click_ = button->onClick.Connect(*this, &UIcheckDateToUpdate::clickToUpdate);
    }
    if (auto popup = setup_.popupUpdate.lock()) {
        popup->SetActive(false);
    }
    // Has to follow the hiding above, which would otherwise undo a popup that the check has just
    // shown.
    CheckDateToUpdate();
}

std::optional<std::chrono::sys_seconds>
UIcheckDateToUpdate::UnixTimeStampToDateTime(const std::string& stamp) {
    const auto seconds = TovixCore::ParseInteger<std::int64_t>(stamp, TovixCore::NumberText::Lenient);
    if (!seconds) {
        return std::nullopt;
    }
    // The stamp "86400" gives 1970-01-02 00:00:00 UTC.
    return std::chrono::sys_seconds{std::chrono::seconds(*seconds)};
}

void UIcheckDateToUpdate::CheckDateToUpdate() {
    if (setup_.dateToForceUpdateStamp.empty()) {
        return;
    }
    const auto date = UnixTimeStampToDateTime(setup_.dateToForceUpdateStamp);
    if (!date) {
        Havlora::MobileDebugView::LogError("UIcheckDateToUpdate: the update date '" +
                                           setup_.dateToForceUpdateStamp + "' is not a number of seconds");
        return;
    }
    // Compared in whole seconds, so no stamp overflows a finer clock.
    if (std::chrono::floor<std::chrono::seconds>(GetEngine().GetWallClock().UtcNow()) >= *date) {
        if (auto popup = setup_.popupUpdate.lock()) {
            popup->SetActive(true);
        }
    }
}

void UIcheckDateToUpdate::clickToUpdate() {
    GetEngine().OpenURL(setup_.storePageAddress);
}

} // namespace TovixHavlora
