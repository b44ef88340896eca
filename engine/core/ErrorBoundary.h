#pragma once

#include <exception>
#include <optional>
#include <string>
#include <utility>

namespace engine {

// The engine's error boundary around one engine callback (a delivered message, a component's
// lifecycle call, a routine step): runs it and returns the text of the error that escaped it,
// none when it returned. Only the engine's own frame calls this; everywhere else an error reaches
// its caller.
template <class Callback>
std::optional<std::string> RunInsideBoundary(Callback&& callback) {
    try {
        std::forward<Callback>(callback)();
        return std::nullopt;
    } catch (const std::exception& error) {
        return std::string(error.what());
    } catch (...) {
        return std::string("unknown error");
    }
}

} // namespace engine
