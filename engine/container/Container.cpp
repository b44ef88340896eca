#include "engine/container/Container.h"

#include <algorithm>
#include <cstdlib>

#include <cxxabi.h>

#include "engine/container/IInjectable.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

std::string Describe(const std::pair<std::type_index, std::string>& key) {
    return Container::TypeName(key.first) + (key.second.empty() ? "" : " id " + key.second);
}

} // namespace

std::string Container::TypeName(std::type_index type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::any Container::Make(const BindingKey& key, const std::shared_ptr<Binding>& binding) const {
    if (!binding->make || (binding->single && binding->instance.has_value())) {
        return binding->instance;
    }
    if (std::find(making_.begin(), making_.end(), key) != making_.end()) {
        std::string chain;
        for (auto it = std::find(making_.begin(), making_.end(), key); it != making_.end(); ++it) {
            chain += Describe(*it) + " -> ";
        }
        throw std::logic_error("dependency cycle: " + chain + Describe(key));
    }
    making_.push_back(key);
    struct Pop {
        std::vector<BindingKey>& making;
        ~Pop() { making.pop_back(); }
    } pop{making_};
    // `binding` is held by the caller's copy of the pointer, so a factory that rebinds its own
    // key cannot free the binding under us.
    std::any made = binding->make(*this);
    if (binding->single && made.has_value()) {
        binding->instance = made;
    }
    return made;
}

SceneObject* Container::ResolveObject(const std::string& id) const {
    return Resolve<ObjectHandle>(id)->lock().get();
}

void Container::InjectGameObject(SceneObject& root) const {
    // Copies: an inject method may add components or children.
    auto components = root.Components();
    for (const auto& component : components) {
        if (auto* injectable = dynamic_cast<IInjectable*>(component.get())) {
            injectable->Inject(*this);
        }
    }
    auto children = root.Children();
    for (const auto& child : children) {
        InjectGameObject(*child);
    }
}

SceneObject* Container::InstantiatePrefab(const Prefab& prefab, SceneObject& parent) const {
    if (!prefab) {
        return nullptr;
    }
    // Built under a detached, inactive holder: nothing wakes before it is injected, and the
    // parent's children never show a half-built object.
    auto holder = std::make_shared<SceneObject>(parent.GetEngine(), "(instantiating)");
    holder->position = parent.position;
    holder->SetActive(false);
    SceneObject& made = prefab(*holder);
    if (made.Parent() != holder.get() || holder->Children().size() != 1) {
        throw std::logic_error("a template must build exactly one object under the parent it is given");
    }
    InjectGameObject(made);
    made.SetParent(parent);
    return &made;
}

} // namespace engine
