#pragma once

namespace engine {

// Makes values from one argument; bound in a container so that users need not know how.
template <class TParam, class TValue>
class IFactory {
public:
    virtual ~IFactory() = default;
    virtual TValue Create(TParam param) = 0;
};

} // namespace engine
