#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/logging/Logger.h"
#include "engine/Forward.h"

namespace test_support {

// Every entry of a logger, oldest first, as "tag: message".
std::vector<std::string> TaggedLines(const Havlora::Logger& logger);

// The app's debug console with its logger in a test engine, so the static logging shortcuts
// land somewhere a test can read.
class ConsoleLog {
public:
    explicit ConsoleLog(engine::Engine& engine);

    // What was logged at that level, oldest first; "tag: message" when asked for the tag.
    std::vector<std::string> Lines(Havlora::LogLevel level, bool withTag = false) const;
    std::vector<std::string> Errors(bool withTag = false) const {
        return Lines(Havlora::LogLevel::Error, withTag);
    }

    std::shared_ptr<Havlora::Logger> logger = std::make_shared<Havlora::Logger>();
};

} // namespace test_support
