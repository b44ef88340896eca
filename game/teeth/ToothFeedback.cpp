/*
 * Checks that an objective with at least one tooth is attached.
 */
#include "game/teeth/ToothFeedback.h"

#include "core/logging/MobileDebugView.h"
#include "game/objectives/BrushObjective.h"

namespace Havlora {

bool ToothFeedback::Initialize() {
    BrushObjective* objective = Objectif();
    if (objective == nullptr) {
        MobileDebugView::LogError("ToothFeedback : No objectives");
        return false;
    }
    // The list itself may be missing, so it is tested before being asked whether it is empty.
    if (!objective->Teeth() || objective->Teeth()->empty()) {
        MobileDebugView::LogError("ToothFeedback : No teeth");
        return false;
    }
    return true;
}

} // namespace Havlora
