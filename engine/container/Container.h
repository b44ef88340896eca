#pragma once

#include <any>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>

namespace engine {

// Services bound by type (and optionally a text id), resolved by whoever needs them.
class Container {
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
            throw std::out_of_range(std::string("no binding for ") + typeid(T).name() + (id.empty() ? "" : " id " + id));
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

private:
    std::map<std::pair<std::type_index, std::string>, std::any> bindings_;
};

} // namespace engine
