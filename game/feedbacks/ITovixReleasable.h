#pragma once

namespace Havlora {

// Released once, when the game ends.
class ITovixReleasable {
public:
    virtual ~ITovixReleasable() = default;
    virtual void Release() = 0;
};

} // namespace Havlora
