/*
 * Builds the photo booth's object tree in code and connects its buttons to the components that do
 * the work. The panel stays inactive until the end, so nothing on it wakes half wired. Components
 * that others refer to are made first: the camera effect before the backgrounds that tint it, the
 * capture image before the screenshot animation that fills it. The buttons reach their components
 * through weak references.
 */
#include "app/gallery/PhotoBoothPanel.h"

#include <functional>
#include <memory>

#include "app/gallery/UIPhotoBoothTryOn.h"
#include "app/gallery/UIScreenshotAnimation.h"
#include "app/onboarding/ScreenKit.h"
#include "app/shop/UIBackgroundByConfig.h"
#include "bridge/ar/ARObject.h"
#include "bridge/camera/DisplayWebcamRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/camEffect.h"

namespace Havlora {

namespace {

engine::SceneObject& Child(engine::SceneObject& parent, const char* name) {
    auto& child = parent.CreateChild(name);
    child.AddComponent<engine::RectTransform>();
    return child;
}

// A button, drawn where a finger finds it, that calls the component while it lives.
template <class T>
void Bind(engine::SceneObject& parent, const char* name, const TovixApp::ScreenKit::Area& area, T& target,
          void (T::*action)()) {
    // Held weakly so that a button does not keep its component alive; the lock below holds it for
    // the length of the call.
    const auto weak = target.template WeakFromThis<T>();
    TovixApp::ScreenKit::Button(parent, name, "", area).onClick.Add([weak, action] {
        if (auto live = weak.lock()) {
            (live.get()->*action)();
        }
    });
}

} // namespace

void PhotoBoothPanel::Build(engine::SceneObject& panel, const engine::Container& container) {
    // Remembered so that the last line can restore it: a panel that came hidden is not shown by
    // being built.
    const bool wasActive = panel.ActiveSelf();
    panel.SetActive(false);

    auto& effectObject = Child(panel, "CameraEffect");
    effectObject.AddComponent<engine::Image>();
    auto& effect = effectObject.AddComponent<camEffect>();
    auto& backgrounds = panel.CreateChild("Backgrounds").AddComponent<UIBackgroundByConfig>();
    backgrounds.effectCam = effect.WeakFromThis<camEffect>();

    // The child's camera picture, fed as the game feeds it, and the face the shop's mask sits on.
    auto& cameraPicture = panel.CreateChild(UIPhotoBoothTryOn::CameraPictureName);
    TovixApp::ScreenKit::Stretch(cameraPicture);
    cameraPicture.SetTag(ARObject::CameraRendererTag);
    // Starts hidden; the try-on component gets its handle below.
    cameraPicture.SetActive(false);
    // The display before its image: the display clears the image as it goes.
    cameraPicture.AddComponent<DisplayWebcamRenderer>(DisplayWebcamRenderer::RendererType::RawImage);
    cameraPicture.AddComponent<engine::RawImage>();
    auto& tryOn = panel.AddComponent<UIPhotoBoothTryOn>();
    tryOn.cameraPicture = cameraPicture.Handle();
    tryOn.maskParent =
        TovixApp::ScreenKit::Group(panel, UIPhotoBoothTryOn::MaskParentName, {340, 400, 400, 400}).Handle();

    auto& capture = Child(panel, "Capture").AddComponent<engine::RawImage>();
    // Just the image is switched off here and on the flash. The objects stay active, which matters
    // for the flash because the animation component sits on it.
    capture.SetEnabled(false);
    auto& flashObject = Child(panel, "Flash");
    flashObject.AddComponent<engine::RawImage>().SetEnabled(false);
    auto& screenshot = flashObject.AddComponent<UIScreenshotAnimation>();
    screenshot.TargetDisplay = std::static_pointer_cast<engine::RawImage>(capture.shared_from_this());
    // Services go in while the panel is still inactive, before the animation can be enabled.
    screenshot.Inject(container);

    // Areas are x, y, width, height. The layout mirrors round x = 540: this button covers 40 to
    // 160 and the next one 920 to 1040, the picture button is centred at 440 + 100, and saving and
    // avatar sit at 140 to 300 and 780 to 940. Moving one means moving its partner.
    Bind(panel, "PreviousBackground", {40, 960, 120, 120}, backgrounds,
         &UIBackgroundByConfig::previousBackground);
    Bind(panel, "NextBackground", {920, 960, 120, 120}, backgrounds, &UIBackgroundByConfig::nextBackground);
    Bind(panel, "TakePicture", {440, 200, 200, 200}, screenshot, &UIScreenshotAnimation::TakeScreenshot);
    Bind(panel, "SavePicture", {140, 220, 160, 160}, screenshot, &UIScreenshotAnimation::SaveScreenshot);
    Bind(panel, "SetAsAvatar", {780, 220, 160, 160}, screenshot,
         &UIScreenshotAnimation::SaveScreenshotAndPutItOnAvatar);

    panel.SetActive(wasActive);
}

} // namespace Havlora
