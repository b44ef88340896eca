#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace TovixApp {

// Each time it is enabled: `tablet` on the iPhone player, `smartphone` everywhere else (Android
// included), with an info line naming the kind.
class UIDeviceTypeEvents : public engine::Component {
public:
    static constexpr const char* SmartphoneLine = "smartphone device";
    static constexpr const char* TabletLine = "tablet device";

    engine::Event<> smartphone;
    engine::Event<> tablet;

protected:
    void OnEnable() override;
};

} // namespace TovixApp
