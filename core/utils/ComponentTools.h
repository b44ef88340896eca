#pragma once

#include <stdexcept>
#include <type_traits>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace TovixCore {

// A component whose public state can be copied onto another object as a new component of its
// own dynamic class.
class CopyableComponent {
public:
    virtual ~CopyableComponent() = default;
    virtual engine::Component& AddCopyTo(engine::SceneObject& destination) const = 0;
};

// Gives Derived its copyable public state. Each class level keeps its public fields in a plain
// struct it inherits through this helper, and names its parent class as Base:
//
//   struct LampFields { float intensity = 1.0f; };
//   class Lamp : public Copyable<Lamp, LampFields> { ... };               // Base: engine::Component
//   struct BlinkingLampFields { float period = 0.5f; };
//   class BlinkingLamp : public Copyable<BlinkingLamp, BlinkingLampFields, Lamp> { ... };
//
// A copy is a default-constructed Derived whose field structs of every level are assigned from
// the source; anything outside them (private state, routines, subscriptions) is not copied.
template <class Derived, class Fields, class Base = engine::Component>
class Copyable : public Base, public Fields, public virtual CopyableComponent {
public:
    engine::Component& AddCopyTo(engine::SceneObject& destination) const override {
        auto& copy = destination.AddComponent<Derived>();
        CopyFieldsTo(copy);
        return copy;
    }

protected:
    template <class Target>
    void CopyFieldsTo(Target& copy) const {
        if constexpr (std::is_base_of_v<CopyableComponent, Base>) {
            Base::CopyFieldsTo(copy);
        }
        static_cast<Fields&>(copy) = static_cast<const Fields&>(*this);
    }
};

class ComponentTools {
public:
    ComponentTools() = delete;

    // Adds to `destinationObject` a component of the source's dynamic class holding a copy of its
    // public fields, and returns it as T. A source that is not Copyable is std::invalid_argument.
    template <class T>
    static T& CopyComponentToObject(const T& sourceComponent, engine::SceneObject& destinationObject) {
        const auto* copyable = dynamic_cast<const CopyableComponent*>(&sourceComponent);
        if (copyable == nullptr) {
            throw std::invalid_argument("component cannot be copied: it does not derive from Copyable");
        }
        return dynamic_cast<T&>(copyable->AddCopyTo(destinationObject));
    }
};

} // namespace TovixCore
