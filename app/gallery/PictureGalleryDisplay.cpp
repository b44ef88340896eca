/*
 * Lists the app's own gallery pictures as thumbnail buttons and lets the user open one, make it
 * the profile picture or delete it. Enabling starts a listing: paths are filtered, thumbnails not
 * yet shown are requested, and each delivery adds a button. A tap loads the full picture, which
 * becomes currentPic and the target of the two preview actions. _resources maps each listed URI to
 * its button and survives disabling, so it decides both what still needs loading and what may be
 * acted on.
 */
#include "app/gallery/PictureGalleryDisplay.h"

#include <string>
#include <vector>

#include "app/gallery/GalleryPictureUri.h"
#include "app/gallery/ProfileAvatarChange.h"
#include "bridge/backend/INativeBackendServices.h"
#include "bridge/backend/IProfilesProvider.h"
#include "bridge/gallery/HavloraFileUtils.h"
#include "core/logging/MobileDebugView.h"
#include "engine/Engine.h"
#include "engine/container/Container.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "game/stores/LocalProfileSaveUtils.h"

namespace Havlora {

namespace {

void SetActive(const engine::ObjectHandle& handle, bool value) {
    // A handle that was never set or whose object is gone is passed over.
    if (auto object = handle.lock()) {
        object->SetActive(value);
    }
}

} // namespace

void PictureGalleryDisplay::Inject(const engine::Container& container) {
    // Services that are not bound come back null and are allowed for: without the profiles
    // provider the avatar action does nothing, without the backend its upload step is skipped.
    InjectBindings(container.TryResolve<INativeBackendServices>(), container.TryResolve<IProfilesProvider>(),
                   container.TryResolve<LocalProfileSaveUtils>());
}

void PictureGalleryDisplay::InjectBindings(std::shared_ptr<INativeBackendServices> backendConnector,
                                           std::shared_ptr<IProfilesProvider> profilesProvider,
                                           std::shared_ptr<LocalProfileSaveUtils> localProfileSaver) {
    backendConnector_ = std::move(backendConnector);
    profilesProvider_ = std::move(profilesProvider);
    localProfileSaver_ = std::move(localProfileSaver);
}

void PictureGalleryDisplay::OnEnable() {
    LoadThumbnails();
}

void PictureGalleryDisplay::OnDisable() {
    // The loader is held weakly and may be gone or destroyed by now, for example while the engine
    // shuts down.
    if (const auto loader = loader_.lock(); loader != nullptr && !loader->IsDestroyed()) {
        loader->StopPicturesLoading();
    }
    // What was asked and not delivered is asked again at the next enabling.
    remainingPicturesCount = 0;
    SetActive(photoLoadingText, false);
}

void PictureGalleryDisplay::LoadThumbnails() {
    const auto wrapper = HavloraFileUtils::MediaWrapper(GetEngine());
    loader_ = wrapper;
    const std::vector<std::string> paths = wrapper->GetAllGalleryImagePaths(GalleryPictureUri::PicturePrefix);
    remainingPicturesCount = 0;
    // Only the app's own pictures count; the device may hold others whose names merely contain
    // the prefix.
    std::vector<Uri> pictures;
    // An entry that is empty, gives no absolute URI or does not carry an app picture's name is
    // dropped here and counts for nothing below.
    for (const std::string& path : paths) {
        if (path.empty()) {
            continue;
        }
        auto uri = GalleryPictureUri::FromSavedPath(path);
        if (uri.has_value() && GalleryPictureUri::AppPictureName(*uri).has_value()) {
            pictures.push_back(std::move(*uri));
        }
    }
    // Decided by what the gallery holds, not by what is left to load: with pictures that are
    // already listed the advertisement stays hidden.
    SetActive(advertisment, pictures.empty());
    const auto self = WeakFromThis<PictureGalleryDisplay>();
    for (const Uri& uri : pictures) {
        // Already has its button from an earlier enabling. With five pictures of which three are
        // listed, two are requested.
        if (_resources.contains(uri)) {
            continue;
        }
        wrapper->LoadPicture(
            uri, PictureType::Thumbnail,
            [self](const std::shared_ptr<Picture>& thumbnail) {
                // The display may be gone when the answer comes, so both callbacks go through the
                // weak reference.
                if (auto display = self.lock()) {
                    display->OnThumbnailLoaded(thumbnail);
                }
            },
            [self](const std::shared_ptr<Picture>& thumbnail) {
                if (auto display = self.lock()) {
                    display->OnThumbnailFailed(thumbnail);
                }
            },
            true);
        // Each request is balanced by one Delivered(), whether it succeeds or fails.
        ++remainingPicturesCount;
    }
    if (remainingPicturesCount > 0) {
        SetActive(photoLoadingText, true);
        // Started once, after the last request and with the loading text up, so a thumbnail
        // delivered from here on finds the full count and the last one can hide the text.
        wrapper->StartDownload();
    }
}

void PictureGalleryDisplay::OnThumbnailLoaded(const std::shared_ptr<Picture>& thumbnail) {
    // A picture without a URI, or one listed meanwhile, gets no button but still reaches
    // Delivered() at the end; otherwise the loading text would stay up.
    const auto parent = panel.lock();
    if (thumbnail->PicUri.has_value() && !_resources.contains(*thumbnail->PicUri) && parent &&
        pictureTemplate) {
        // A copy, because the click handler below needs the URI after this thumbnail is gone.
        const Uri uri = *thumbnail->PicUri;
        engine::SceneObject& button = pictureTemplate(*parent);
        // Each new button goes to the front, so the picture delivered last stands first in the
        // grid.
        button.SetAsFirstSibling();
        _resources.emplace(uri, button.Handle());
        button.SetActive(true);
        if (auto* image = button.GetComponentInChildren<engine::RawImage>(true)) {
            image->texture = thumbnail->PicTexture;
        }
        if (auto* click = button.GetComponentInChildren<engine::Button>(true)) {
            const auto self = WeakFromThis<PictureGalleryDisplay>();
            click->onClick.Add([self, uri] {
                if (auto display = self.lock()) {
                    display->LoadFullPicture(uri);
                }
            });
        }
    } else if (!parent || !pictureTemplate) {
        // Logged for a display that was not set up, not for a duplicate, which is dropped quietly.
        MobileDebugView::LogError("PictureGalleryDisplay: no thumbnail template or panel to place it in");
    }
    Delivered();
}

void PictureGalleryDisplay::OnThumbnailFailed(const std::shared_ptr<Picture>& thumbnail) {
    // Nothing is entered in _resources, so the picture is requested again at the next enabling.
    MobileDebugView::LogWarning("PictureGalleryDisplay: no thumbnail for " + thumbnail->URIAsString());
    Delivered();
}

void PictureGalleryDisplay::Delivered() {
    --remainingPicturesCount;
    // Not a test for zero alone: a delivery after OnDisable has reset the count takes it to -1.
    if (remainingPicturesCount <= 0) {
        SetActive(photoLoadingText, false);
    }
}

void PictureGalleryDisplay::LoadFullPicture(const Uri& uri) {
    // The preview and currentPic change on delivery, not on the tap, so until then the two actions
    // still apply to the picture shown before.
    const auto self = WeakFromThis<PictureGalleryDisplay>();
    HavloraFileUtils::MediaWrapper(GetEngine())
        ->LoadPicture(
            uri, PictureType::Gallery,
            [self](const std::shared_ptr<Picture>& picture) {
                if (auto display = self.lock()) {
                    display->OnPictureLoaded(picture);
                }
            },
            false);
}

void PictureGalleryDisplay::OnPictureLoaded(const std::shared_ptr<Picture>& picture) {
    if (auto display = previewDisplay.lock()) {
        display->texture = picture->PicTexture;
    }
    // Set before the event is raised, so a listener that opens the preview finds the new picture
    // in place. This happens even when the preview image is gone.
    currentPic = picture;
    OnPreviewDisplay.Raise();
}

bool PictureGalleryDisplay::IsListed(const std::shared_ptr<Picture>& picture) const {
    // A deleted picture stays in currentPic but has left _resources, so this test is what stops
    // the preview's buttons from acting on it again.
    return picture != nullptr && picture->PicUri.has_value() && _resources.contains(*picture->PicUri);
}

void PictureGalleryDisplay::DisplayPictureAsProfilPicture() {
    if (!IsListed(currentPic) || profilesProvider_ == nullptr) {
        return;
    }
    // The saver is passed as a plain pointer and is null when none was bound.
    ProfileAvatarChange::Apply(*profilesProvider_, localProfileSaver_.get(), *currentPic->PicUri,
                               currentPic->PicTexture, [this](const Uri& uri) {
                                   if (backendConnector_ != nullptr) {
                                       backendConnector_->SetCurrentProfilePicture(uri);
                                   }
                               });
}

void PictureGalleryDisplay::RemoveCurrentPreviewPicture() {
    if (!IsListed(currentPic)) {
        return;
    }
    // A copy that serves the file removal, the lookup and the erasure alike.
    const Uri uri = *currentPic->PicUri;
    // Listed pictures all carry an app picture's name.
    if (const auto name = GalleryPictureUri::AppPictureName(uri)) {
        HavloraFileUtils::MediaWrapper(GetEngine())->RemoveImage(*name);
    }
    // The subscript adds no entry here, since IsListed() has found the key.
    if (auto thumbnail = _resources[uri].lock()) {
        GetEngine().Destroy(*thumbnail);
    }
    // From here the picture no longer counts as listed: a second press of either button returns at
    // once.
    _resources.erase(uri);
}

} // namespace Havlora
