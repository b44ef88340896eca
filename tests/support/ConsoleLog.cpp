/*
 * Turns logger entries into plain strings for tests to compare, and connects a test's logger to a
 * debug console built in its engine.
 */
#include "support/ConsoleLog.h"

#include "core/logging/DebugConsolePrefab.h"
#include "core/logging/MobileDebugView.h"
#include "engine/Engine.h"

namespace test_support {

std::vector<std::string> TaggedLines(const Havlora::Logger& logger) {
    std::vector<std::string> lines;
    for (const auto& entry : logger.Logs()) {
        lines.push_back(entry.Tag + ": " + entry.Message);
    }
    return lines;
}

// The logger is created by its member initializer before this body runs, so it already exists when
// the console's view receives it.
ConsoleLog::ConsoleLog(engine::Engine& engine) {
    Havlora::DebugConsolePrefab::Build(engine).GetComponent<Havlora::MobileDebugView>()->InjectBindings(
        logger);
}

std::vector<std::string> ConsoleLog::Lines(Havlora::LogLevel level, bool withTag) const {
    std::vector<std::string> lines;
    for (const auto& entry : logger->Logs()) {
        if (entry.Level == level) {
            lines.push_back(withTag ? entry.Tag + ": " + entry.Message : entry.Message);
        }
    }
    return lines;
}

} // namespace test_support
