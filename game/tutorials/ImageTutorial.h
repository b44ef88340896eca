#pragma once

#include <vector>

#include "engine/core/Subscription.h"
#include "game/tutorials/Tutorial.h"

namespace Havlora {

// One image of a tap-to-continue chain: a lifted finger hands over to the next image nested
// under it; the innermost image ends the chain, and each end travels back up to the first.
class ImageTutorial : public Tutorial {
public:
    void Launch() override { isDisplay = true; }
    // Launches the first other image on this object or below it, or ends when there is none.
    void HandleNextTutorial();

    bool IsDisplay() const { return isDisplay; }

protected:
    void Update() override;

private:
    bool isDisplay = false;
    // One per hand-over: the next image's end becomes this one's end.
    std::vector<engine::Subscription> handovers_;
};

} // namespace Havlora
