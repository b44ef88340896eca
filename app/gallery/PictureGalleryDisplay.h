#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "bridge/pictures/Picture.h"
#include "bridge/pictures/Uri.h"
#include "engine/Forward.h"
#include "engine/container/IInjectable.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace Havlora {

class GenericGalleryWrapper;
class INativeBackendServices;
class IProfilesProvider;
class LocalProfileSaveUtils;

// The gallery screen: a thumbnail button for each picture the app saved into the device
// gallery (named "Tovix_..."), the picture of a pressed thumbnail in the preview, and the
// preview's two actions: make it the current profile's avatar, or delete it from the device.
//
// Thumbnails accumulate across enablings: each one lists the gallery again and loads only the
// pictures not shown yet. The loading text stays until every thumbnail asked for is delivered
// or has failed to load.
class PictureGalleryDisplay : public engine::Component, public engine::IInjectable {
public:
    // Set in the scene.
    engine::ComponentHandle<engine::RawImage> previewDisplay;
    // A picture is shown in the preview.
    engine::Event<> OnPreviewDisplay;
    // One thumbnail button: a raw image and a button in its tree.
    engine::Prefab pictureTemplate;
    engine::ObjectHandle panel;
    // Shown when the gallery holds no picture of the app.
    engine::ObjectHandle advertisment;
    // Shown while thumbnails load.
    engine::ObjectHandle photoLoadingText;

    // The picture in the preview, none before the first.
    std::shared_ptr<Picture> currentPic;
    // The thumbnails shown, by picture.
    std::unordered_map<Uri, engine::ObjectHandle> _resources;
    // Thumbnails asked for and neither delivered nor failed yet.
    std::int32_t remainingPicturesCount = 0;

    void Inject(const engine::Container& container) override;
    // The native services upload a backend profile's avatar; the local profile's is stored by
    // its store.
    void InjectBindings(std::shared_ptr<INativeBackendServices> backendConnector,
                        std::shared_ptr<IProfilesProvider> profilesProvider,
                        std::shared_ptr<LocalProfileSaveUtils> localProfileSaver = nullptr);

    void LoadThumbnails();
    // The previewed picture, while it is listed, becomes the current profile's avatar; nothing
    // without a current profile.
    void DisplayPictureAsProfilPicture();
    // Erases the previewed picture, while it is listed, from the device and drops its thumbnail.
    // The preview stays as it is.
    void RemoveCurrentPreviewPicture();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnThumbnailLoaded(const std::shared_ptr<Picture>& thumbnail);
    void OnThumbnailFailed(const std::shared_ptr<Picture>& thumbnail);
    void OnPictureLoaded(const std::shared_ptr<Picture>& picture);
    void Delivered();
    void LoadFullPicture(const Uri& uri);
    bool IsListed(const std::shared_ptr<Picture>& picture) const;

    // The loader the thumbnails were asked of; a disabling stops only that one.
    std::weak_ptr<GenericGalleryWrapper> loader_;
    std::shared_ptr<INativeBackendServices> backendConnector_;
    std::shared_ptr<IProfilesProvider> profilesProvider_;
    std::shared_ptr<LocalProfileSaveUtils> localProfileSaver_;
};

} // namespace Havlora
