#pragma once

#include "bridge/tracking/ToothbrushPosition.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace Havlora {

// One tooth of the game's mouth; the game groups the teeth into objectives by position.
class Tooth : public engine::Component {
public:
    // The zone of the tooth, 0 to 4.
    ToothbrushPosition position = ToothbrushPosition::HAUT_GAUCHE;
    // Where effects, rewards and coins go; the tooth's own object when empty.
    engine::ObjectHandle RealTransform;
    // The tooth's picture, which tooth feedbacks show and hide.
    engine::ObjectHandle Representation;

    // The world position of RealTransform, else of the tooth itself.
    engine::Vector3 EffectPosition() const;
};

} // namespace Havlora
