#pragma once

#include "engine/Forward.h"
#include "engine/scene/Component.h"

namespace Havlora {

class ProgressBarWithTimer;

// Feeds the bar on its own object the share of the game left: 1 at the begin, 0 at the end.
class ProgressBarOnTovixTimer : public engine::Component {
protected:
    void Start() override;
    void Update() override;

private:
    engine::ComponentHandle<ProgressBarWithTimer> _progressBar;
};

} // namespace Havlora
