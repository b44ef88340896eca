#pragma once

#include "engine/scene/Component.h"

namespace TovixApp {

// Kept so that scenes placing it still compose: it changes nothing.
class UICameraAsIcon : public engine::Component {};

} // namespace TovixApp
