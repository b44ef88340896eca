/*
 * On a tap, asks the connector for the current profile and raises one of two events by whether its
 * avatar is a default one, so a profile changed since the last tap is respected.
 */
#include "app/home/UIButtonEventByAvatar.h"

#include "bridge/backend/HavloraBackendConnector.h"
#include "bridge/profiles/Profile.h"

namespace TovixApp {

void UIButtonEventByAvatar::OnClick() {
    const auto* connector = HavloraBackendConnector::Instance();
    const auto profile = connector != nullptr ? connector->CurrentProfile() : nullptr;
    if (profile == nullptr) {
        return;
    }
    if (profile->HasDefaultAvatar()) {
        OnclickWithDefautAvatar.Raise();
    } else {
        OnclickWithGalleryAvatar.Raise();
    }
}

} // namespace TovixApp
