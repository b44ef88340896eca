#pragma once

#include <optional>

#include "cli/ParentsView.h"
#include "engine/Forward.h"

namespace TovixCli {

// The parental zone of the home scene as its components show it.
class ParentsSeams {
public:
    ParentsSeams() = delete;

    // None while the zone's panel is not showing.
    static std::optional<ParentsView> Read(engine::Engine& engine);
};

} // namespace TovixCli
