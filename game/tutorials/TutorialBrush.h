#pragma once

#include "engine/scene/Component.h"

namespace Havlora {

// Lets a tutorial animation hit the monster of the tooth it plays on (animation event "Hit").
class TutorialBrush : public engine::Component {
public:
    // The first active monster on or under the tooth of this object (or of an ancestor) is hit;
    // nothing without a tooth or a monster.
    void Hit();

protected:
    void Awake() override;
};

} // namespace Havlora
