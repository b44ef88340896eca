#pragma once

namespace Havlora {

// The camera renderer as the composition binds it.
class IGenericWebcamRenderer {
public:
    virtual ~IGenericWebcamRenderer() = default;
};

} // namespace Havlora
