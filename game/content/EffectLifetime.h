#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace Havlora {

// Removes its object after a while: for one-shot effects that nobody else removes.
class EffectLifetime : public engine::Component {
public:
    // Seconds of scaled time from start.
    float Lifetime = 1;

protected:
    void Start() override;

private:
    engine::Routine RemoveLater();
};

} // namespace Havlora
