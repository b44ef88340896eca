#pragma once

#include <optional>

#include "engine/Forward.h"
#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "game/loop/TovixGame.h"

namespace Havlora {

// A bar that slides along its own width as the game's time passes. The first time the game runs
// past half its length with no monster on the teeth, it stops the game for the spit alert,
// unless the parents switched that alert off.
class UIGameTimerGauge : public engine::Component {
public:
    static constexpr const char* DisableSpitKey = "disableSpit";

    // Raised by the spit pause; the scene shows the alert.
    engine::Event<> OnTimeIsMiddle;
    // Set in the scene.
    engine::ComponentHandle<TovixGame> tovixGame;
    engine::ComponentHandle<engine::RectTransform> ProgressBar;

    float ratio() const { return ratio_; }
    // Elapsed share of the game, 0 to 1: may pause the game, then places the bar.
    void ratio(float value);

    engine::Vector2 origin;
    // The spit pause has not happened yet.
    bool CanTimeIsMiddle = true;

protected:
    void Start() override;
    void Update() override;

private:
    bool ShouldPauseForSpit(const TovixGame& game) const;

    float ratio_ = 0;
    mutable std::optional<bool> spitDisabled_;
};

} // namespace Havlora
