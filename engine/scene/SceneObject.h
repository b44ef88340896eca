#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Forward.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

// A named node of the scene tree. It owns its components and its children.
class SceneObject : public std::enable_shared_from_this<SceneObject> {
public:
    SceneObject(Engine& engine, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    Engine& GetEngine() const { return engine_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool value);
    bool IsDestroyed() const { return destroyed_; }

    SceneObject* Parent() const { return parent_; }
    Scene* OwningScene() const;
    const std::vector<std::shared_ptr<SceneObject>>& Children() const { return children_; }
    SceneObject* FindChild(std::string_view name) const;
    SceneObject& CreateChild(std::string name);
    // Moves this object under another parent (keeping its world position).
    void SetParent(SceneObject& parent);
    // Moves this object to the last place among its siblings (or its scene's roots), where it is
    // drawn over the others.
    void SetAsLastSibling();
    // Moves this object to the first place among its siblings (or its scene's roots).
    void SetAsFirstSibling();
    ObjectHandle Handle() { return weak_from_this(); }

    // World position. Children keep their own: moving a parent moves none of them.
    Vector3 position;
    Vector3 localScale{1, 1, 1};
    // World rotation in degrees about x, y and z (a UI element turns about z), applied z first,
    // then x, then y.
    Vector3 eulerAngles;
    // The object's own axes in world space, from eulerAngles.
    Vector3 Right() const { return Rotated({1, 0, 0}); }
    Vector3 Up() const { return Rotated({0, 1, 0}); }
    Vector3 Forward() const { return Rotated({0, 0, 1}); }
    Vector3 Rotated(const Vector3& local) const;

    // The position measured from the parent's (the world position for a root).
    Vector3 LocalPosition() const { return parent_ == nullptr ? position : position - parent_->position; }
    void SetLocalPosition(const Vector3& local) {
        position = parent_ == nullptr ? local : parent_->position + local;
    }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *component;
        AddComponentObject(std::move(component));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->IsDestroyed()) {
                return t;
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->IsDestroyed()) {
                found.push_back(t);
            }
        }
        return found;
    }

    // This object, then its descendants, depth first; inactive descendants only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const auto& child : children_) {
            if (!includeInactive && !child->ActiveSelf()) {
                continue;
            }
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    // Every T on this object and its descendants, depth first; inactive descendants only when
    // asked.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o != nullptr; o = o->Parent()) {
            if (T* found = o->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }

    // Delivers a named message to every component that registered a handler for it.
    // Returns whether any handler ran.
    bool SendMessage(const std::string& method, const std::string& payload);

private:
    friend class Engine;
    friend class Scene;
    friend class SceneManager;
    friend class Component;

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        for (T* own : GetComponents<T>()) {
            found.push_back(own);
        }
        for (const auto& child : children_) {
            if (includeInactive || child->ActiveSelf()) {
                child->CollectInChildren(found, includeInactive);
            }
        }
    }

    void AddComponentObject(std::shared_ptr<Component> component);
    void PropagateActivation(bool nowActive);
    void MarkDestroyed();
    void RunDestroy();
    void RemoveChild(const SceneObject& child);
    void MoveAmongSiblings(bool toLast);
    void RemoveDestroyedComponents();

    Engine& engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool destroyed_ = false;
    SceneObject* parent_ = nullptr; // the owner; outlives this object
    Scene* scene_ = nullptr;        // set on roots only
    std::vector<std::shared_ptr<SceneObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
};

} // namespace engine
