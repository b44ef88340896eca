/*
 * Binds one profile to a picture, its name labels and a tap. SetProfile sets up the binding and
 * asks for the avatar, and DisplayNewAvatar puts a texture on the image and then decides its
 * position. A tap selects the profile and is passed on to the option button when there is one.
 * OnDestroy ends both the following of the avatar and the click subscription.
 */
#include "app/home/UIProfile.h"

#include <utility>

#include "app/home/UIButtonEventByAvatar.h"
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

void UIProfile::SetProfile(std::shared_ptr<Havlora::Profile> profile,
                           engine::ComponentHandle<engine::Button> buttonOptionnel,
                           engine::ComponentHandle<engine::Text> profileName, bool editionMode) {
    if (profile == nullptr) {
        return;
    }
    // The parameter is moved from here, so the rest of the method reads profile_.
    Follow(std::move(profile));
    // Set before ReloadAvatar, because DisplayNewAvatar reads it to decide whether the picture may
    // be moved.
    modeEdition = editionMode;
    Object().SetName(profile_->Name());
    if (auto* grandParent = GrandParent()) {
        grandParent->SetName(profile_->Name());
    }
    ProfileName_field = std::move(profileName);
    ReloadAvatar();
    UpdateProfileNameLabel();
    buttonOption = std::move(buttonOptionnel);
    // Dropped even if no button is found below, so a button connected by an earlier call no longer
    // reaches this view.
    click_.Reset();
    if (auto* button = Object().GetComponentInParent<engine::Button>()) {
        click_ = button->onClick.Connect([this] { OnClick(); });
    }
}

void UIProfile::SetProfile() {
    ShowAsCurrent(false);
}

void UIProfile::SetProfileEdition() {
    ShowAsCurrent(true);
}

void UIProfile::ShowAsCurrent(bool editionMode) {
    const auto* connector = HavloraBackendConnector::Instance();
    if (connector != nullptr) {
        // With no current profile SetProfile returns at once, and the profile shown before stays,
        // along with its edition mode.
        SetProfile(connector->CurrentProfile(), {}, {}, editionMode);
    }
}

engine::SceneObject* UIProfile::GrandParent() const {
    auto* parent = Object().Parent();
    return parent != nullptr ? parent->Parent() : nullptr;
}

void UIProfile::DisplayNewAvatar(const std::shared_ptr<engine::Texture2D>& picture) {
    auto* image = Object().GetComponent<engine::RawImage>();
    if (picture == nullptr || image == nullptr) {
        return;
    }
    image->texture = picture;
    // The texture has already changed here; only the framing is left out.
    if (profile_ == nullptr || modeEdition) {
        return;
    }
    auto* rect = Object().GetComponent<engine::RectTransform>();
    if (profile_->HasDefaultAvatar()) {
        // A framing belongs to a gallery picture; a built-in avatar left after one stands centred.
        if (rect != nullptr && unframedPosition_) {
            rect->anchoredPosition = *unframedPosition_;
        }
        return;
    }
    if (rect != nullptr) {
        // Saved once, before the first framing. Saving at every picture would store an already
        // framed position, and a built-in avatar would go back to the wrong place.
        if (!unframedPosition_) {
            unframedPosition_ = rect->anchoredPosition;
        }
        rect->anchoredPosition =
            UIEditAvatar::StoredOffset(GetEngine().Settings(), profile_->ID(), AvatarPictureAddress());
    }
    auto* fitter = Object().GetComponent<UIRatioByDevice>();
    if (fitter == nullptr) {
        fitter = &Object().AddComponent<UIRatioByDevice>();
    }
    // The mode goes first because SetAspectRatio applies the fitter straight away.
    fitter->aspectMode = engine::AspectRatioFitter::AspectMode::WidthControlsHeight;
    fitter->SetAspectRatio();
}

void UIProfile::UpdateProfileNameLabel() {
    if (profile_ == nullptr) {
        return;
    }
    if (const auto label = ProfileName_field.lock()) {
        label->text = profile_->Name();
    }
    if (auto* grandParent = GrandParent()) {
        // This label is found by search and updated besides the one passed to SetProfile; either
        // may be absent.
        if (auto* text = grandParent->GetComponentInChildren<engine::Text>()) {
            text->text = profile_->Name();
        }
    }
}

void UIProfile::OnClick() {
    if (auto* connector = HavloraBackendConnector::Instance()) {
        // A local profile blocks only the selection; the tap is still forwarded below.
        if (!connector->IsProfileLocal() && profile_ != nullptr) {
            connector->SetCurrentProfile(profile_->ID());
        }
    }
    const auto button = buttonOption.lock();
    if (button == nullptr) {
        return;
    }
    if (auto* byAvatar = button->Object().GetComponent<UIButtonEventByAvatar>()) {
        byAvatar->OnClick();
    } else {
        button->onClick.Raise();
    }
}

void UIProfile::OnDestroy() {
    StopFollowing();
    click_.Reset();
}

} // namespace TovixApp
