/*
 * Steps a coroutine once, clearing its old wait first and handing a stored error to the caller a
 * single time.
 */
#include "engine/routine/Routine.h"

namespace engine {

void Routine::Resume() {
    if (Done()) {
        return;
    }
    handle_.promise().wait = {};
    handle_.resume();
    if (auto error = std::exchange(handle_.promise().error, nullptr)) {
        std::rethrow_exception(error);
    }
}

} // namespace engine
