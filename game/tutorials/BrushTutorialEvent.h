#pragma once

#include "engine/animation/StateMachineBehaviour.h"

namespace Havlora {

// Marks states of the tutorial animations; it does nothing itself.
class BrushTutorialEvent : public engine::StateMachineBehaviour {};

} // namespace Havlora
