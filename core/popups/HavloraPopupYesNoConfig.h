#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace Havlora {

// Describes one yes/no popup for HavloraPopupManager: its template and what its buttons do.
class HavloraPopupYesNoConfig : public engine::Component {
public:
    bool autoKillYes = true;
    bool autoKillNo = true;
    engine::Prefab popupTemplate;
    std::function<void()> yesEvent;
    std::function<void()> noEvent;
};

} // namespace Havlora
