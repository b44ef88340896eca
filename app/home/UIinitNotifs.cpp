/*
 * Writes a profile's item counts to the settings store under keys that carry its id. CallInitNotif
 * must set profileID before InitPhotobooth, which builds its keys from it. ItemsTotal is reused
 * along the way: the sum of owned items, then the gallery count, and 0 at the end.
 */
#include "app/home/UIinitNotifs.h"

#include <utility>

#include "app/home/UINotification.h"
#include "core/logging/MobileDebugView.h"
#include "engine/Engine.h"
#include "engine/settings/SettingsStore.h"
#include "game/progress/ResourcesBank.h"

namespace TovixApp {

std::string_view UIinitNotifs::ToString(NotifType type) {
    switch (type) {
    case NotifType::PHOTOBOOTH:
        return "PHOTOBOOTH";
    case NotifType::GALLERY:
        return "GALLERY";
    case NotifType::SHOP:
        return "SHOP";
    }
    // Reached only by a value outside the enumerators; a key made from it would start with the
    // underscore.
    return "";
}

std::string UIinitNotifs::Key(NotifType type, const std::string& profileID, std::string_view suffix) {
    // For id "42", the gallery key is "GALLERY_42" and the mask key "PHOTOBOOTH_42_mask".
    std::string key(ToString(type));
    key += '_';
    key += profileID;
    key += suffix;
    return key;
}

void UIinitNotifs::CallInitNotif() {
    profileID = UINotification::CurrentProfileID();
    InitPhotobooth();

    engine::SettingsStore& settings = GetEngine().Settings();
    ItemsTotal = UINotification::GalleryPictureCount(GetEngine());
    settings.SetInt(Key(NotifType::GALLERY, profileID), ItemsTotal);

    ItemsTotal = 0;
    settings.SetInt(Key(NotifType::SHOP, profileID), 0);
}

void UIinitNotifs::InitPhotobooth() {
    Havlora::ResourcesBank* bank = Havlora::ResourcesBank::Instance();
    if (bank == nullptr) {
        // Zeros would stay for good: these keys are written only once.
        Havlora::MobileDebugView::LogError("UIinitNotifs: no game save to count the owned items of");
        // Only the owned-item counts are skipped; CallInitNotif goes on to the gallery and shop.
        return;
    }
    const auto masks = static_cast<std::int32_t>(bank->GetAllMyMasks().size());
    const std::int32_t backgrounds = bank->GetBkgCount();
    const std::int32_t effects = bank->GetFxCount();
    ItemsTotal = masks + backgrounds + effects;

    engine::SettingsStore& settings = GetEngine().Settings();
    for (const auto& [suffix, count] : {std::pair<std::string_view, std::int32_t>{"_mask", masks},
                                        {"_bkg", backgrounds},
                                        {"_fx", effects}}) {
        const std::string key = Key(NotifType::PHOTOBOOTH, profileID, suffix);
        // Tested key by key, so a missing one is filled in while the others keep their first
        // count: 5 masks recorded stay 5 when the profile later owns 7.
        if (!settings.HasKey(key)) {
            settings.SetInt(key, count);
        }
    }
}

} // namespace TovixApp
