#include "app/gallery/GalleryPanel.h"

#include <memory>

#include "app/gallery/PictureGalleryDisplay.h"
#include "app/gallery/UIPreviewPictureGallery.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace Havlora {

namespace {

engine::SceneObject& Child(engine::SceneObject& parent, const char* name) {
    auto& child = parent.CreateChild(name);
    child.AddComponent<engine::RectTransform>();
    return child;
}

engine::Button& ButtonOn(engine::SceneObject& parent, const char* name) {
    return Child(parent, name).AddComponent<engine::Button>();
}

// One thumbnail button, built hidden: the display shows it once its picture is in.
engine::SceneObject& Thumbnail(engine::SceneObject& grid) {
    auto& thumb = Child(grid, "Thumbnail");
    thumb.SetActive(false);
    thumb.AddComponent<engine::RawImage>();
    thumb.AddComponent<engine::Button>();
    return thumb;
}

} // namespace

void GalleryPanel::Build(engine::SceneObject& panel, const engine::Container& container) {
    // The display lists the gallery when it is enabled: everything it shows comes first.
    const bool wasActive = panel.ActiveSelf();
    panel.SetActive(false);

    auto& grid = Child(panel, "Grid");
    auto& advertisment = Child(panel, "Advertisment");
    auto& loading = Child(panel, "PhotoLoadingText");
    loading.SetActive(false);

    auto& previewRoot = Child(panel, "Preview");
    auto& picture = Child(previewRoot, "Picture");
    auto& previewImage = picture.AddComponent<engine::RawImage>();
    auto& ios = Child(previewRoot, "MEP_IOS");
    auto& other = Child(previewRoot, "MEP_OTHER");
    auto& sizer = previewRoot.AddComponent<UIPreviewPictureGallery>();
    sizer.picture = picture.Handle();
    sizer.MEP_IOS = ios.Handle();
    sizer.MEP_OTHER = other.Handle();

    auto& display = panel.AddComponent<PictureGalleryDisplay>();
    display.panel = grid.Handle();
    display.advertisment = advertisment.Handle();
    display.photoLoadingText = loading.Handle();
    display.previewDisplay = std::static_pointer_cast<engine::RawImage>(previewImage.shared_from_this());
    display.pictureTemplate = [](engine::SceneObject& parent) -> engine::SceneObject& {
        return Thumbnail(parent);
    };
    display.Inject(container);

    const auto weak = display.WeakFromThis<PictureGalleryDisplay>();
    ButtonOn(other, "SetAsAvatar").onClick.Add([weak] {
        if (auto shown = weak.lock()) {
            shown->DisplayPictureAsProfilPicture();
        }
    });
    ButtonOn(other, "Delete").onClick.Add([weak] {
        if (auto shown = weak.lock()) {
            shown->RemoveCurrentPreviewPicture();
        }
    });

    panel.SetActive(wasActive);
}

} // namespace Havlora
