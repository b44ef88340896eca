/*
 * Builds the gallery screen's object tree in code and wires it to the display component that fills
 * it. The panel is kept inactive while this goes on, so the display is enabled only when its
 * handles, its thumbnail template and its services are in place. The display then works through
 * those handles, and the two preview buttons call back into it through weak references.
 */
#include "app/gallery/GalleryPanel.h"

#include <memory>

#include "app/gallery/PictureGalleryDisplay.h"
#include "app/gallery/UIPreviewPictureGallery.h"
#include "app/onboarding/ScreenKit.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace Havlora {

namespace {

engine::SceneObject& Child(engine::SceneObject& parent, const char* name) {
    auto& child = parent.CreateChild(name);
    child.AddComponent<engine::RectTransform>();
    return child;
}

// Drawn where a finger finds it.
engine::Button& ButtonOn(engine::SceneObject& parent, const char* name,
                         const TovixApp::ScreenKit::Area& area) {
    return TovixApp::ScreenKit::Button(parent, name, "", area);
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

    // Thumbnails in rows, where a finger finds them.
    auto& grid = TovixApp::ScreenKit::Group(panel, "Grid", {60, 1000, 960, 700});
    // Four cells of 220 with three gaps of 20 take 940 of the grid's 960 width; three rows take 3
    // * 220 + 2 * 20 = 700, its full height.
    auto& rows = grid.AddComponent<engine::GridLayoutGroup>();
    rows.cellSize = {220, 220};
    rows.spacing = {20, 20};
    rows.constraintCount = 4;
    auto& advertisment = Child(panel, "Advertisment");
    auto& loading = Child(panel, "PhotoLoadingText");
    // Hidden until the display has thumbnails on the way.
    loading.SetActive(false);

    using Kit = TovixApp::ScreenKit;
    const Kit::Area whole{0, 0, Kit::ScreenWidth, Kit::ScreenHeight};
    auto& previewRoot = Kit::Group(panel, "Preview", whole);
    auto& picture = Child(previewRoot, "Picture");
    auto& previewImage = picture.AddComponent<engine::RawImage>();
    auto& ios = Child(previewRoot, "MEP_IOS");
    // Spans the whole screen because the two buttons below are placed inside it by screen areas.
    auto& other = Kit::Group(previewRoot, "MEP_OTHER", whole);
    auto& sizer = previewRoot.AddComponent<UIPreviewPictureGallery>();
    sizer.picture = picture.Handle();
    sizer.MEP_IOS = ios.Handle();
    sizer.MEP_OTHER = other.Handle();

    auto& display = panel.AddComponent<PictureGalleryDisplay>();
    display.panel = grid.Handle();
    display.advertisment = advertisment.Handle();
    display.photoLoadingText = loading.Handle();
    // shared_from_this() gives the component's base type, so it is cast back to the image the
    // display writes to.
    display.previewDisplay = std::static_pointer_cast<engine::RawImage>(previewImage.shared_from_this());
    // The display calls this once for each new picture, with the grid as the parent.
    display.pictureTemplate = [](engine::SceneObject& parent) -> engine::SceneObject& {
        return Thumbnail(parent);
    };
    display.Inject(container);

    // The buttons hold the display weakly: a click after it is gone does nothing, and the handlers
    // do not keep it alive.
    const auto weak = display.WeakFromThis<PictureGalleryDisplay>();
    ButtonOn(other, "SetAsAvatar", {140, 220, 300, 140}).onClick.Add([weak] {
        if (auto shown = weak.lock()) {
            shown->DisplayPictureAsProfilPicture();
        }
    });
    ButtonOn(other, "Delete", {640, 220, 300, 140}).onClick.Add([weak] {
        if (auto shown = weak.lock()) {
            shown->RemoveCurrentPreviewPicture();
        }
    });

    // Puts back the state the panel came with: one given hidden stays hidden, and its gallery is
    // listed when it is first shown.
    panel.SetActive(wasActive);
}

} // namespace Havlora
