/*
 * Replaces the picture at each enable: the old object is destroyed, then a new one is built and
 * bound to the current profile, with the gallery button and name label handed on to its view.
 */
#include "app/home/UIprofileGameSelection.h"

#include "app/home/UIProfile.h"
#include "bridge/backend/HavloraBackendConnector.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"

namespace TovixApp {

void UIprofileGameSelection::OnEnable() {
    if (const auto previous = picture_.lock()) {
        GetEngine().Destroy(*previous);
    }
    // Cleared before the checks, so Picture() is empty after an early return.
    picture_.reset();
    const auto* connector = HavloraBackendConnector::Instance();
    if (connector == nullptr || !connector->IsConnected() || !pictureTemplate) {
        return;
    }
    engine::SceneObject& picture = pictureTemplate(Object());
    picture_ = picture.Handle();
    if (auto* view = picture.GetComponentInChildren<UIProfile>(true)) {
        view->SetProfile(connector->CurrentProfile(), galleryButton, ProfileName, false);
    }
}

} // namespace TovixApp
