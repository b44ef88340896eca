#pragma once

#include <any>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "engine/Forward.h"
#include "engine/core/Weakable.h"
#include "engine/scene/Prefab.h"

namespace engine {

// Services bound by type (and optionally a text id), resolved by whoever needs them.
class Container : public Weakable<Container> {
public:
    template <class T>
    void Bind(std::shared_ptr<T> instance, const std::string& id = {}) {
        bindings_[{std::type_index(typeid(T)), id}] = std::move(instance);
    }

    template <class T>
    std::shared_ptr<T> TryResolve(const std::string& id = {}) const {
        auto it = bindings_.find({std::type_index(typeid(T)), id});
        if (it == bindings_.end()) {
            return nullptr;
        }
        return std::any_cast<std::shared_ptr<T>>(it->second);
    }

    template <class T>
    std::shared_ptr<T> Resolve(const std::string& id = {}) const {
        auto found = TryResolve<T>(id);
        if (!found) {
            throw std::out_of_range(std::string("no binding for ") + typeid(T).name() +
                                    (id.empty() ? "" : " id " + id));
        }
        return found;
    }

    template <class T>
    bool Has(const std::string& id = {}) const {
        return bindings_.contains({std::type_index(typeid(T)), id});
    }

    template <class T>
    void Unbind(const std::string& id = {}) {
        bindings_.erase({std::type_index(typeid(T)), id});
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

private:
    std::map<std::pair<std::type_index, std::string>, std::any> bindings_;
};

} // namespace engine
