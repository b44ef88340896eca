#pragma once

#include "game/feedbacks/TovixFeedback.h"

namespace Havlora {

// Base of the feedbacks that sit on a tooth and react to its zone's states; the tooth's
// objective attaches them and then initializes them.
class ToothFeedback : public TovixFeedback {
public:
    // Whether the feedback has an objective with teeth; logs why not.
    virtual bool Initialize();
};

} // namespace Havlora
