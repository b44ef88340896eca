#include "core/ui/VessaEventOnTimer.h"

namespace TovixHavlora {

void VessaEventOnTimer::OnEnable() {
    // Disabling stopped any wait that was running, as it stops every routine of a component.
    StartRoutine(Wait());
}

engine::Routine VessaEventOnTimer::Wait() {
    co_await engine::WaitForSeconds(seconds);
    OnTimer.Raise();
}

} // namespace TovixHavlora
