/*
 * Copies the placement of this object onto the tagged camera images, or puts those images back on
 * the reference image. Saving goes with copying: the width percentage and offset go into the
 * engine's settings, and the mask layer is then scaled by the same percentage. The checks that can
 * fail run before the first write, so a missing reference or an unusable width leaves settings and
 * scene untouched.
 */
#include "bridge/camera/TovixWebCamImageUpdate.h"

#include <cmath>

#include "core/logging/MobileDebugView.h"
#include "core/utils/GameObjectExtensions.h"
#include "core/utils/TextParse.h"
#include "engine/Engine.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/RectTransform.h"

namespace Havlora {

void TovixWebCamImageUpdate::switchImageRender(bool change) {
    using TovixCore::GameObjectExtensions;
    engine::Engine& engine = GetEngine();
    const engine::SceneObject* reference = engine.FindWithTag(ImageReferenceTag);
    if (reference == nullptr) {
        MobileDebugView::LogError(Object().Name() + ": no object tagged " + ImageReferenceTag +
                                  " to calibrate the camera images against");
        return;
    }
    const auto renderers = engine.FindAllWithTag(CameraRendererTag);
    if (!change) {
        for (engine::SceneObject* renderer : renderers) {
            renderer->localScale = {1, 1, 1};
            renderer->SetLocalPosition(reference->LocalPosition());
            renderer->eulerAngles = reference->eulerAngles;
        }
        return;
    }

    // The empty callback turns the call into a plain lookup: only the returned pointer is used,
    // and null ends the calibration.
    const auto* own = GameObjectExtensions::DoWithComponent<engine::RectTransform>(*this, [](auto&) {});
    const auto* referenceRect =
        GameObjectExtensions::DoWithComponent<engine::RectTransform>(*reference, [](auto&) {});
    if (own == nullptr || referenceRect == nullptr) {
        return;
    }
    // A reference without width gives no percentage; saving one would store garbage.
    if (referenceRect->sizeDelta.x == 0) {
        MobileDebugView::LogError(Object().Name() +
                                  ": the reference image has no width to calibrate against");
        return;
    }

    engine::SettingsStore& settings = engine.Settings();
    const engine::Vector3 offset = Object().LocalPosition() - reference->LocalPosition();
    // Rounded to a whole percent: a width of 150 against a reference of 200 is stored as 75.
    const int measured = static_cast<int>(std::lround(own->sizeDelta.x * 100 / referenceRect->sizeDelta.x));
    int percent = 1; // what the mask layer takes without a camera image
    // The settings are written inside the loop, so nothing is saved when no camera image is
    // tagged; with several images the same values are written again.
    for (engine::SceneObject* renderer : renderers) {
        percent = measured;
        settings.SetInt(PourcentMaskKey, percent);
        settings.SetString(MaskXKey, TovixCore::FloatText(offset.x));
        settings.SetString(MaskYKey, TovixCore::FloatText(offset.y));
        GameObjectExtensions::DoWithComponent<engine::RectTransform>(
            *renderer, [own](engine::RectTransform& rect) { rect.sizeDelta = own->sizeDelta; });
        renderer->SetLocalPosition(Object().LocalPosition());
        renderer->eulerAngles = Object().eulerAngles;
    }
    if (engine::SceneObject* maskLayer = engine.FindWithTag(MaskLayerTag)) {
        // 75 percent becomes a scale of 0.75 on each axis; with no camera image the starting 1
        // becomes 0.01.
        const float scale = static_cast<float>(percent) / 100;
        maskLayer->localScale = {scale, scale, scale};
    }
}

} // namespace Havlora
