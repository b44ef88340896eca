#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/Forward.h"
#include "engine/core/Weakable.h"
#include "engine/scene/Prefab.h"

namespace engine {

// Services bound by type (and optionally a text id), resolved by whoever needs them. A binding is
// an instance, a single made on first request, a transient made anew on every request, or an
// alias that resolves another binding. Main thread only.
class Container : public Weakable<Container> {
public:
    template <class T>
    using Factory = std::function<std::shared_ptr<T>(const Container&)>;

    template <class T>
    void Bind(std::shared_ptr<T> instance, const std::string& id = {}) {
        auto binding = std::make_shared<Binding>();
        binding->instance = std::move(instance);
        bindings_[Key<T>(id)] = std::move(binding);
    }

    // Made by `make` at the first request, then kept for as long as the binding.
    template <class T>
    void BindSingle(Factory<T> make, const std::string& id = {}) {
        BindLazy<T>(std::move(make), id, true);
    }

    // Made by `make` at every request.
    template <class T>
    void BindTransient(Factory<T> make, const std::string& id = {}) {
        BindLazy<T>(std::move(make), id, false);
    }

    // `Interface` resolves whatever `Concrete` resolves at that moment, so a class and each of its
    // interfaces give one instance when the class is bound as a single.
    template <class Interface, class Concrete>
    requires std::is_convertible_v<std::shared_ptr<Concrete>, std::shared_ptr<Interface>>
    void BindAlias(const std::string& id = {}, const std::string& concreteId = {}) {
        BindLazy<Interface>(
            [concreteId](const Container& container) -> std::shared_ptr<Interface> {
                return container.Resolve<Concrete>(concreteId);
            },
            id, false);
    }

    // Null when nothing is bound, or when the binding's factory made nothing. A dependency cycle
    // raises std::logic_error naming the types on it.
    template <class T>
    std::shared_ptr<T> TryResolve(const std::string& id = {}) const {
        const auto key = Key<T>(id);
        auto it = bindings_.find(key);
        if (it == bindings_.end()) {
            return nullptr;
        }
        const Binding& binding = *it->second;
        // What is kept is read in place: copying the std::any would allocate at every look-up.
        if (!binding.make || binding.single) {
            if (const auto* kept = std::any_cast<std::shared_ptr<T>>(&binding.instance)) {
                return *kept;
            }
        }
        const std::any made = Make(key, it->second);
        if (!made.has_value()) {
            return nullptr;
        }
        return std::any_cast<std::shared_ptr<T>>(made);
    }

    template <class T>
    std::shared_ptr<T> Resolve(const std::string& id = {}) const {
        auto found = TryResolve<T>(id);
        if (!found) {
            throw std::out_of_range(
                std::string(Has<T>(id) ? "binding made nothing for " : "no binding for ") +
                TypeName(typeid(T)) + (id.empty() ? "" : " id " + id));
        }
        return found;
    }

    template <class T>
    bool Has(const std::string& id = {}) const {
        return bindings_.contains(Key<T>(id));
    }

    template <class T>
    void Unbind(const std::string& id = {}) {
        bindings_.erase(Key<T>(id));
    }

    // A scene object under a text id (such as the parent screens are made under). The container
    // only looks at it, so it resolves as null once destroyed.
    void BindObject(const std::string& id, ObjectHandle object) {
        Bind(std::make_shared<ObjectHandle>(std::move(object)), id);
    }
    // std::out_of_range when nothing is bound under the id.
    SceneObject* ResolveObject(const std::string& id) const;

    // Calls an inject method whose parameters are services, each resolved by its type.
    template <class Target, class C, class... Deps>
    requires std::is_base_of_v<C, Target>
    void Invoke(Target& target, void (C::*method)(std::shared_ptr<Deps>...)) const {
        (target.*method)(Resolve<std::remove_const_t<Deps>>()...);
    }

    // Gives every injectable component of the tree its services, inactive objects included.
    void InjectGameObject(SceneObject& root) const;

    // Builds the template under `parent` and injects it before any of its components wakes, so
    // Awake and OnEnable already see their services. Null for an empty template.
    SceneObject* InstantiatePrefab(const Prefab& prefab, SceneObject& parent) const;

    // The readable name of a type, as errors show it.
    static std::string TypeName(std::type_index type);

private:
    using BindingKey = std::pair<std::type_index, std::string>;

    struct Binding {
        // A shared_ptr<T>; for a single, once made.
        std::any instance;
        std::function<std::any(const Container&)> make;
        bool single = true;
    };

    template <class T>
    static BindingKey Key(const std::string& id) {
        return {std::type_index(typeid(T)), id};
    }

    template <class T>
    void BindLazy(Factory<T> make, const std::string& id, bool single) {
        if (!make) {
            throw std::invalid_argument("no factory for " + TypeName(typeid(T)));
        }
        auto binding = std::make_shared<Binding>();
        binding->make = [make = std::move(make)](const Container& container) -> std::any {
            std::shared_ptr<T> made = make(container);
            return made ? std::any(std::move(made)) : std::any();
        };
        binding->single = single;
        bindings_[Key<T>(id)] = std::move(binding);
    }

    // The binding's instance, made now when it is lazy and not yet made (empty when its factory
    // made nothing).
    std::any Make(const BindingKey& key, const std::shared_ptr<Binding>& binding) const;

    std::map<BindingKey, std::shared_ptr<Binding>> bindings_;
    // The lazy bindings being made, outermost first: asking for one of them again is a cycle.
    mutable std::vector<BindingKey> making_;
};

} // namespace engine
