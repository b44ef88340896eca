#pragma once

#include "engine/Forward.h"
#include "engine/scene/Component.h"

namespace Havlora {

// The current child's diamond count, read from the save each time it is shown.
class UITotalScoreView : public engine::Component {
public:
    engine::ComponentHandle<engine::Text> textComponent;

protected:
    void OnEnable() override;
};

} // namespace Havlora
