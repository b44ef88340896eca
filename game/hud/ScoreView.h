#pragma once

#include <cstdint>

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

namespace Havlora {

// A view of the game's diamond count: told each new count while it is enabled.
class ScoreView : public engine::Component {
public:
    // The game's new diamond count.
    virtual void OnScoreChangeHandler(std::int32_t score) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription scoreChange_;
};

} // namespace Havlora
