#pragma once

#include "bridge/tracking/ToothbrushPosition.h"
#include "engine/scene/Component.h"

namespace Havlora {

// Marks a drawn tooth of a mouth picture with the zone it stands for.
class ToothRepresentation : public engine::Component {
public:
    ToothbrushPosition position = ToothbrushPosition::HAUT_GAUCHE;
};

} // namespace Havlora
