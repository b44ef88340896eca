#pragma once

namespace engine {

class Container;

// A component that takes its services from the container that makes its object. Its Inject
// resolves them and passes them to its own inject method (`InjectBindings`, `InjectDependencies`).
class IInjectable {
public:
    virtual ~IInjectable() = default;
    virtual void Inject(const Container& container) = 0;

protected:
    IInjectable() = default;
    IInjectable(const IInjectable&) = default;
    IInjectable& operator=(const IInjectable&) = default;
};

} // namespace engine
