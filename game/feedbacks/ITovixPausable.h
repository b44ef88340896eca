#pragma once

namespace Havlora {

// Pushed the game's pause state every frame, so it must be cheap and idempotent.
class ITovixPausable {
public:
    virtual ~ITovixPausable() = default;
    virtual void Pause(bool isLock) = 0;
};

} // namespace Havlora
