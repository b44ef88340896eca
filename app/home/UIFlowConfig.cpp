/*
 * Keeps two weak panel handles and passes their panels to a parent UIManager, which makes the
 * move.
 */
#include "app/home/UIFlowConfig.h"

#include "app/home/UIManager.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"

namespace Havlora {

void UIFlowConfig::Validation() {
    auto next = _nextpanelIfValidation.lock();
    if (!next) {
        return;
    }
    auto* navigator = Object().GetComponentInParent<UIManager>();
    GetEngine().Report(engine::Severity::Info, "Validation");
    if (navigator != nullptr) {
        navigator->NextPanel(next.get());
    }
}

void UIFlowConfig::Cancel(bool isBack) {
    auto next = _nextpanelIfCancel.lock();
    // Left null when the target is gone, so the single test below covers both a missing panel and
    // a missing navigator.
    auto* navigator = next ? Object().GetComponentInParent<UIManager>() : nullptr;
    if (navigator == nullptr) {
        return;
    }
    if (isBack) {
        // From the navigator's first panel this can launch the previous scene instead of sliding.
        navigator->BackPanel(next.get());
    } else {
        navigator->NextPanel(next.get());
    }
}

void UIFlowConfig::SetNextPanel(engine::SceneObject* panel) {
    GetEngine().Report(engine::Severity::Info, "set next");
    // A null panel clears the target, after which Validation does nothing.
    _nextpanelIfValidation = panel != nullptr ? panel->Handle() : engine::ObjectHandle();
}

void UIFlowConfig::SetCancelNextPanel(engine::SceneObject* panel) {
    GetEngine().Report(engine::Severity::Info, "set cancel next");
    _nextpanelIfCancel = panel != nullptr ? panel->Handle() : engine::ObjectHandle();
}

} // namespace Havlora
