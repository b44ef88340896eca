/*
 * Shows one profile's picture and name on its object and makes that profile current when the
 * object's button is clicked. SetProfile is the entry point and can be called again with another
 * profile. It starts following the profile before anything else, since the renaming, the label,
 * the picture's framing and the click all read profile_.
 */
#include "app/parents/UIProfileParent.h"

#include <utility>

#include "app/home/UIEditAvatar.h"
#include "app/home/UIRatioByDevice.h"
#include "bridge/backend/HavloraBackendConnector.h"
#include "bridge/pictures/Picture.h"
#include "bridge/profiles/Profile.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace TovixApp {

void UIProfileParent::SetProfile(std::shared_ptr<Havlora::Profile> profile) {
    if (profile == nullptr) {
        return;
    }
    Follow(std::move(profile));
    Object().SetName(profile_->Name());
    ReloadAvatar();
    UpdateProfileNameLabel();
    ConnectButtonCallback();
}

void UIProfileParent::ConnectButtonCallback() {
    // Dropped first, so that a second SetProfile does not add another handler, and an object
    // without a button keeps none.
    click_.Reset();
    if (auto* button = Object().GetComponent<engine::Button>()) {
        click_ = button->onClick.Connect([this] { OnClick(); });
    }
}

void UIProfileParent::DisplayNewAvatar(const std::shared_ptr<engine::Texture2D>& picture) {
    auto* image = Object().GetComponent<engine::RawImage>();
    if (picture == nullptr || image == nullptr) {
        return;
    }
    image->texture = picture;
    // The framing below needs the profile's id, so without a profile only the texture is set.
    if (profile_ == nullptr || profile_->HasDefaultAvatar()) {
        return;
    }
    auto* fitter = Object().GetComponent<UIRatioByDevice>();
    // Added with the first picture that needs it and reused afterwards, so new pictures do not
    // pile up components.
    if (fitter == nullptr) {
        fitter = &Object().AddComponent<UIRatioByDevice>();
    }
    fitter->aspectMode = engine::AspectRatioFitter::AspectMode::WidthControlsHeight;
    fitter->SetAspectRatio();
    const engine::Vector2 offset =
        UIEditAvatar::StoredOffset(GetEngine().Settings(), profile_->ID(), AvatarPictureAddress());
    if (auto* rect = Object().GetComponent<engine::RectTransform>()) {
        rect->anchoredPosition = offset;
    }
    GetEngine().Report(engine::Severity::Debug, std::to_string(offset.x) + "   " + std::to_string(offset.y));
}

void UIProfileParent::UpdateProfileNameLabel() {
    if (profile_ == nullptr) {
        return;
    }
    if (auto* text = Object().GetComponentInChildren<engine::Text>()) {
        text->text = profile_->Name();
    }
}

void UIProfileParent::OnClick() {
    auto* connector = HavloraBackendConnector::Instance();
    if (connector == nullptr || connector->IsProfileLocal() || profile_ == nullptr) {
        return;
    }
    connector->SetCurrentProfile(profile_->ID());
}

void UIProfileParent::OnDestroy() {
    StopFollowing();
    // The click handler captures this object, so it must not outlive it.
    click_.Reset();
}

} // namespace TovixApp
