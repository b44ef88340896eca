/*
 * Cuts a zone out of the finished frame, shows it on the display and encodes it to JPG for a later
 * save. Shoot merely schedules a routine, so photo and its bytes change at the end of the frame,
 * and Save uses the bytes present when it is called.
 */
#include "app/gallery/UIPictureEvents.h"

#include "bridge/gallery/HavloraFileUtils.h"
#include "bridge/pictures/ImageCodec.h"
#include "core/logging/MobileDebugView.h"
#include "core/utils/TextureUtils.h"
#include "engine/Engine.h"
#include "engine/render/Screen.h"
#include "engine/ui/RawImage.h"

namespace Havlora {

namespace {

// The zone's width and height are what the shot leaves out. On 1080x1920, zone (100, 200, 300,
// 400) gives a shot of 780x1520 that ends at (880, 1720) and fits; with x at 400 it would end at
// 1180 and is refused.
bool FitsOn(const engine::Rect& zone, const engine::Screen& screen) {
    const float width = static_cast<float>(screen.Width());
    const float height = static_cast<float>(screen.Height());
    if (!(zone.x >= 0 && zone.y >= 0 && zone.width >= 0 && zone.height >= 0 && zone.width < width &&
          zone.height < height)) {
        return false;
    }
    // The shot's size as the screenshot cuts it to whole pixels.
    const int shotWidth = static_cast<int>(width - zone.width);
    const int shotHeight = static_cast<int>(height - zone.height);
    return shotWidth >= 1 && shotHeight >= 1 && zone.x + static_cast<float>(shotWidth) <= width &&
           zone.y + static_cast<float>(shotHeight) <= height;
}

} // namespace

void UIPictureEvents::OnDisable() {
    shot_.reset();
}

void UIPictureEvents::Shoot() {
    // Two asks in a frame take one shot.
    if (shot_.has_value()) {
        return;
    }
    shot_ = StartRoutine(ShootAtFrameEnd());
}

engine::Routine UIPictureEvents::ShootAtFrameEnd() {
    co_await engine::WaitForEndOfFrame();
    // Cleared before the checks, so a refused zone does not block the next Shoot.
    shot_.reset();
    const auto screen = GetEngine().Services().TryResolve<engine::Screen>();
    if (screen == nullptr || !FitsOn(ScreenZone, *screen)) {
        MobileDebugView::LogError("UIPictureEvents: the zone does not fit the screen, no picture taken");
        co_return;
    }
    photo = std::make_shared<engine::Texture2D>(TovixCore::TextureUtils::TakeScreenshot(*screen, ScreenZone));
    if (auto display = CaptureDisplay.lock()) {
        display->texture = photo;
    }
    OnScreenshots.Raise();
    photoRawBytes = ImageCodec::EncodeToJPG(*photo, JpgQuality);
}

void UIPictureEvents::Save() {
    if (!photoRawBytes.has_value()) {
        return;
    }
    HavloraFileUtils::MediaWrapper(GetEngine())->SaveImageToGallery(*photoRawBytes);
}

} // namespace Havlora
