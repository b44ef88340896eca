/*
 * Runs a capture as one routine: wait for the frame's end, copy the screen, show it, trigger the
 * flash, count the timer, encode to PNG. The routine id tells whether a capture is running, and
 * empty bytes make both save calls do nothing. Saving to the avatar goes through the plain save,
 * turns the returned path into a Uri and leaves the change to ProfileAvatarChange, which calls
 * back when an upload is needed.
 */
#include "app/gallery/UIScreenshotAnimation.h"

#include "app/gallery/GalleryPictureUri.h"
#include "app/gallery/ProfileAvatarChange.h"
#include "bridge/backend/IBackendService.h"
#include "bridge/backend/IProfilesProvider.h"
#include "bridge/gallery/HavloraFileUtils.h"
#include "bridge/pictures/ImageCodec.h"
#include "core/logging/MobileDebugView.h"
#include "core/utils/GameObjectExtensions.h"
#include "core/utils/TextureUtils.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/container/Container.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/stores/LocalProfileSaveUtils.h"

namespace Havlora {

void UIScreenshotAnimation::Inject(const engine::Container& container) {
    InjectBindings(container.TryResolve<IBackendService>(), container.TryResolve<IProfilesProvider>(),
                   container.TryResolve<LocalProfileSaveUtils>());
}

void UIScreenshotAnimation::InjectBindings(std::shared_ptr<IBackendService> backendConnector,
                                           std::shared_ptr<IProfilesProvider> profilesProvider,
                                           std::shared_ptr<LocalProfileSaveUtils> localProfileSaver) {
    backendConnector_ = std::move(backendConnector);
    profilesProvider_ = std::move(profilesProvider);
    localProfileSaver_ = std::move(localProfileSaver);
}

void UIScreenshotAnimation::Start() {
    if (auto* rect = Object().GetComponent<engine::RectTransform>()) {
        _rect = std::static_pointer_cast<engine::RectTransform>(rect->shared_from_this());
        // Read once, so a later resize of the rectangle does not reach BaseWidth and BaseHeight.
        BaseWidth = rect->RectSize().x;
        BaseHeight = rect->RectSize().y;
    }
}

void UIScreenshotAnimation::OnDisable() {
    // The engine has stopped the routine.
    capture_.reset();
}

void UIScreenshotAnimation::TakeScreenshot() {
    if (capture_.has_value()) {
        StopRoutine(*capture_);
        capture_.reset();
    }
    Timer = 0;
    RawTextureData.reset();
    // The number goes up before the routine starts, so a routine that still holds an older number
    // can tell it was replaced.
    capture_ = StartRoutine(Capture(++run_));
}

engine::Routine UIScreenshotAnimation::Capture(std::uint64_t run) {
    co_await engine::WaitForEndOfFrame();
    const auto screen = GetEngine().Services().TryResolve<engine::Screen>();
    if (screen == nullptr) {
        MobileDebugView::LogError("UIScreenshotAnimation: no screen to capture");
        capture_.reset();
        co_return;
    }
    // The former capture goes with its last holder: the display shows the new one.
    LastCapture = std::make_shared<engine::Texture2D>(TovixCore::TextureUtils::TakeScreenshot(*screen));
    TovixCore::GameObjectExtensions::DoWithComponent<engine::RawImage>(
        *this, [](engine::RawImage& own) { own.SetEnabled(true); });
    if (auto display = TargetDisplay.lock()) {
        display->SetEnabled(true);
        display->texture = LastCapture;
    }
    OnScreenshotTaken.Raise();
    // A listener of the event above may have called TakeScreenshot. Run 1 then finds run_ at 2 and
    // leaves, because the timer, the trigger and capture_ now belong to run 2.
    if (run != run_) {
        co_return;
    }
    Trigger(ScreenshotTrigger);
    // The flash: the bytes are made at the end of the first frame that brings the timer to its end.
    while (Timer < AnimationSeconds) {
        // The frame of the capture counts too. With frames of 0.25 s the timer reads 0.25, 0.5,
        // 0.75, then 1.0, so the loop ends after three waits.
        Timer += GetEngine().GetTime().deltaTime;
        if (Timer >= AnimationSeconds) {
            break;
        }
        co_await engine::WaitForEndOfFrame();
    }
    RawTextureData = ImageCodec::EncodeToPNG(*LastCapture);
    // Cleared before the event, so a listener sees IsCapturing false and may start a new capture
    // without stopping this routine from inside itself.
    capture_.reset();
    OnScreenshotAnimationEnd.Raise();
}

void UIScreenshotAnimation::Trigger(const char* name) {
    if (auto* animator = Object().GetComponent<engine::Animator>()) {
        animator->SetTrigger(name);
    }
}

void UIScreenshotAnimation::ResetAnimation() {
    Trigger(ResetTrigger);
}

std::string UIScreenshotAnimation::Save() {
    if (!RawTextureData.has_value()) {
        return {};
    }
    return HavloraFileUtils::MediaWrapper(GetEngine())->SaveImageToGallery(*RawTextureData);
}

void UIScreenshotAnimation::SaveScreenshot() {
    Save();
}

void UIScreenshotAnimation::SaveScreenshotAndPutItOnAvatar() {
    if (!RawTextureData.has_value()) {
        return;
    }
    const std::optional<Uri> uri = GalleryPictureUri::FromSavedPath(Save());
    if (!uri.has_value() || profilesProvider_ == nullptr) {
        return;
    }
    std::shared_ptr<engine::Texture2D> shown;
    // The avatar takes the texture the display holds now; without a display it is null and the Uri
    // alone names the picture.
    if (auto display = TargetDisplay.lock()) {
        shown = display->texture;
    }
    // Apply calls the upload before it returns, so capturing this holds for the whole call.
    ProfileAvatarChange::Apply(*profilesProvider_, localProfileSaver_.get(), *uri, std::move(shown),
                               [this](const Uri& picture) {
                                   if (backendConnector_ != nullptr) {
                                       backendConnector_->SetCurrentProfilePicture(picture);
                                   }
                               });
}

} // namespace Havlora
