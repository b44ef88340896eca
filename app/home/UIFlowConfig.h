#pragma once

#include "engine/Forward.h"
#include "engine/scene/Component.h"

namespace Havlora {

// The next panels of a panel's confirm and cancel buttons, moved to through the navigator
// among the component's parents. Without a target or a navigator a button does nothing.
class UIFlowConfig : public engine::Component {
public:
    // Set in the scene or by the setters; panels of the parent navigator.
    engine::ObjectHandle _nextpanelIfValidation;
    engine::ObjectHandle _nextpanelIfCancel;

    void Validation();
    // Back to the cancel panel when isBack, forward to it otherwise.
    void Cancel(bool isBack);
    void SetNextPanel(engine::SceneObject* panel);
    void SetCancelNextPanel(engine::SceneObject* panel);
};

} // namespace Havlora
