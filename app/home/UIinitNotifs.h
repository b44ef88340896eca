#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace TovixApp {

// Records the current profile's counts of owned items, gallery pictures and shop items in the
// settings store, under keys named by the counted kind.
class UIinitNotifs : public engine::Component {
public:
    enum class NotifType : std::int32_t { PHOTOBOOTH = 0, GALLERY = 1, SHOP = 2 };

    std::int32_t ItemsTotal = 0;
    std::string profileID;

    // Bound in the scene. The owned-item counts are written once per profile; the gallery and shop
    // counts every time.
    void CallInitNotif();

    static std::string_view ToString(NotifType type);
    // "PHOTOBOOTH_" + id + suffix ("_mask", "_bkg", "_fx"); GALLERY and SHOP keys take no suffix.
    static std::string Key(NotifType type, const std::string& profileID, std::string_view suffix = {});

private:
    void InitPhotobooth();
};

} // namespace TovixApp
