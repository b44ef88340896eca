/*
 * Holds the presenter's steps that do not depend on the screen enumeration, so its template header
 * needs neither the logger nor the engine header.
 */
#include "core/navigation/NavigationPresenter.h"

#include "core/logging/MobileDebugView.h"
#include "engine/Engine.h"

namespace TovixCore::Detail {

void ReportScreenWithoutObject(const std::string& screen) {
    Havlora::MobileDebugView::LogWarning("NavigationPresenter: screen " + screen +
                                         " has no template; the current screen stays");
}

void DestroyScreenObject(engine::SceneObject& screen) {
    screen.GetEngine().Destroy(screen);
}

} // namespace TovixCore::Detail
