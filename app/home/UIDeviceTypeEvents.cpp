/*
 * At each enabling, logs and raises exactly one event by the engine's platform: `tablet` on
 * IPhonePlayer, `smartphone` on any other.
 */
#include "app/home/UIDeviceTypeEvents.h"

#include "core/logging/MobileDebugView.h"
#include "engine/Engine.h"

namespace TovixApp {

void UIDeviceTypeEvents::OnEnable() {
    if (GetEngine().Platform() == engine::RuntimePlatform::IPhonePlayer) {
        Havlora::MobileDebugView::LogInfo(TabletLine);
        tablet.Raise();
        return;
    }
    Havlora::MobileDebugView::LogInfo(SmartphoneLine);
    smartphone.Raise();
}

} // namespace TovixApp
