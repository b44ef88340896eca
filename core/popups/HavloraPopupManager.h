#pragma once

#include <vector>

#include "engine/Forward.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

namespace Havlora {

class HavloraPopup;
class HavloraPopupYesNoConfig;

// Makes popups from their templates under its own object and destroys each once it has
// finished disappearing.
class HavloraPopupManager : public engine::Component {
public:
    // Builds the config's template, wires a yes/no popup with the config's events and flags, and
    // lets it appear. Returns the popup, or null after logging when the template has none (the
    // copy then stays). A config without a template is std::invalid_argument.
    HavloraPopup* InstantiateYesNoPopup(const HavloraPopupYesNoConfig& config);

    // Destroys the popup's object at the end of the frame.
    void DisablePopup(engine::SceneObject& popup);

private:
    struct Shown {
        engine::ObjectHandle popup;
        engine::Subscription disappeared;
    };

    std::vector<Shown> shown_;
};

} // namespace Havlora
