/*
 * Puts the shown masks over the camera picture while the engine paints its screen. Install gives
 * the painter a callback that shares ownership of one overlay. For a panel showing a camera
 * picture, Paint works out its rectangle in frame pixels and has the snapshot stamp the masks
 * there.
 */
#include "cli/FaceObjectsOverlay.h"

#include <memory>

#include "bridge/ar/ARObject.h"
#include "engine/Engine.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenPainter.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RawImage.h"

namespace TovixCli {

FaceObjectsOverlay::FaceObjectsOverlay(engine::Engine& engine,
                                       const platform::SimulatedCameraController& camera)
    : engine_(engine), camera_(camera), snapshot_(engine.Assets()) {}

void FaceObjectsOverlay::Paint(const engine::SceneObject& panel, engine::Texture2D& frame) {
    if (panel.Tag() != Havlora::ARObject::CameraRendererTag) {
        return;
    }
    const auto* shown = panel.GetComponent<engine::RawImage>();
    if (shown == nullptr || !shown->Enabled() || shown->texture == nullptr) {
        return;
    }
    engine::Rect place = engine::EventSystem::ScreenRect(panel);
    // The screen's units to the frame's pixels, should a frame of another size be painted.
    if (const auto screen = engine_.Services().TryResolve<engine::Screen>();
        screen != nullptr && screen->Width() > 0 && screen->Height() > 0) {
        // With a 1080 wide screen and a 540 wide frame, sx is 0.5 and a panel at x 200 becomes x
        // 100. The casts keep the fraction that integer division would drop.
        const float sx = static_cast<float>(frame.Width()) / static_cast<float>(screen->Width());
        const float sy = static_cast<float>(frame.Height()) / static_cast<float>(screen->Height());
        place = {place.x * sx, place.y * sy, place.width * sx, place.height * sy};
    }
    snapshot_.StampMasks(engine_, camera_, frame, place);
}

void FaceObjectsOverlay::Install(engine::Engine& engine, const platform::SimulatedCameraController& camera) {
    // The callback's copy of this pointer keeps the overlay alive after Install returns.
    auto overlay = std::make_shared<FaceObjectsOverlay>(engine, camera);
    engine.GetScreenPainter().SetOverlay(
        [overlay](const engine::SceneObject& element, engine::Texture2D& frame) {
            overlay->Paint(element, frame);
        });
}

void FaceObjectsOverlay::Remove(engine::Engine& engine) {
    engine.GetScreenPainter().SetOverlay({});
}

} // namespace TovixCli
