#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "engine/Forward.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

namespace TovixHavlora {

// Forces an update after a date: when it starts it hides the update popup and shows it again,
// for good, once the engine's wall clock is at or after the stamp (seconds since 1970-01-01 00:00:00
// UTC); the popup's button opens the app's store page.
class UIcheckDateToUpdate : public engine::Component {
public:
    // The build's settings and the popup's parts.
    struct Setup {
        std::string dateToForceUpdateStamp; // empty: no forced update
        std::string storePageAddress;
        engine::ObjectHandle popupUpdate;
        std::weak_ptr<engine::Button> buttonUpdate;
    };

    explicit UIcheckDateToUpdate(Setup setup);

    // Shows the popup when the stamp has passed. A stamp that is not a whole number is logged
    // and leaves the popup hidden.
    void CheckDateToUpdate();
    void clickToUpdate();

    // The stamp as a point in time; none for a text that is not a whole number of seconds.
    static std::optional<std::chrono::sys_seconds> UnixTimeStampToDateTime(const std::string& stamp);

protected:
    void Start() override;

private:
    Setup setup_;
    engine::Subscription click_;
};

} // namespace TovixHavlora
