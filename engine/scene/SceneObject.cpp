/*
 * Keeps a tree of scene objects whose parents own their children through shared pointers, and
 * tells components when their effective activity changes. SetActive and SetParent compare
 * ActiveInHierarchy before and after the change, and only a difference is passed down by
 * PropagateActivation. Methods that change the tree, its activity, its components or its destroyed
 * state report to the engine through HierarchyChanged. Loops that call component code work on
 * copies of the lists or on a fixed count, because that code may change the lists.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/math/VectorMath.h"
#include "engine/scene/Scene.h"

namespace engine {

SceneObject::SceneObject(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

// Needs the active flag on this object and on each ancestor up to the root. The destroyed flag is
// read from this object alone, not from its ancestors.
bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
        if (!o->active_) {
            return false;
        }
    }
    return !destroyed_;
}

// Climbs to the root first, since a child's own scene_ is null; the result is null for a root that
// no scene holds.
Scene* SceneObject::OwningScene() const {
    const SceneObject* root = this;
    while (root->parent_ != nullptr) {
        root = root->parent_;
    }
    return root->scene_;
}

void SceneObject::SetActive(bool value) {
    if (active_ == value) {
        return;
    }
    // Under an inactive parent both readings are false, so flipping the flag there runs no
    // handlers.
    bool before = ActiveInHierarchy();
    active_ = value;
    engine_.HierarchyChanged();
    bool after = ActiveInHierarchy();
    if (before != after) {
        PropagateActivation(after);
    }
}

void SceneObject::PropagateActivation(bool nowActive) {
    // Copies: handlers may add components or children while they run.
    auto components = components_;
    for (auto& c : components) {
        // A disabled component gets neither call, whichever way the object turns.
        if (!c->Enabled()) {
            continue;
        }
        if (nowActive) {
            c->RunEnable();
        } else {
            c->RunDisable();
        }
    }
    auto children = children_;
    for (auto& child : children) {
        // A child switched off itself was inactive before and stays so, so its whole subtree is
        // skipped.
        if (child->active_) {
            child->PropagateActivation(nowActive);
        }
    }
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) {
            return child.get();
        }
    }
    return nullptr;
}

SceneObject& SceneObject::CreateChild(std::string name) {
    auto child = std::make_shared<SceneObject>(engine_, std::move(name));
    child->parent_ = this;
    // Starting at the parent's world position makes the child's local position zero.
    child->position = position;
    children_.push_back(child);
    engine_.HierarchyChanged();
    return *child;
}

void SceneObject::SetParent(SceneObject& parent) {
    // The climb starts at the new parent itself, so parenting under oneself is refused too. It
    // runs before anything is detached, so a throw leaves the tree as it was.
    for (const SceneObject* p = &parent; p != nullptr; p = p->parent_) {
        if (p == this) {
            throw std::invalid_argument("an object cannot be parented under itself or a descendant");
        }
    }
    // The list left below may hold the last owning pointer; this one keeps the object alive until
    // the new parent has it.
    std::shared_ptr<SceneObject> self = shared_from_this();
    if (parent_ != nullptr) {
        parent_->RemoveChild(*this);
    } else if (scene_ != nullptr) {
        scene_->Release(*this);
        scene_ = nullptr;
    }
    // parent_ still names the old parent here, as RemoveChild edits only the list, so this reads
    // activity under the old ancestors.
    bool before = ActiveInHierarchy();
    parent_ = &parent;
    parent.children_.push_back(self);
    engine_.HierarchyChanged();
    bool after = ActiveInHierarchy();
    if (before != after) {
        PropagateActivation(after);
    }
}

void SceneObject::SetAsLastSibling() {
    MoveAmongSiblings(true);
}

void SceneObject::SetAsFirstSibling() {
    MoveAmongSiblings(false);
}

void SceneObject::MoveAmongSiblings(bool toLast) {
    std::vector<std::shared_ptr<SceneObject>>* siblings = nullptr;
    if (parent_ != nullptr) {
        siblings = &parent_->children_;
    } else if (scene_ != nullptr) {
        siblings = &scene_->roots_;
    } else {
        return;
    }
    auto it =
        std::find_if(siblings->begin(), siblings->end(), [&](const auto& s) { return s.get() == this; });
    if (it == siblings->end()) {
        return;
    }
    // Rotating keeps the others in order: with A, B, C, moving B last gives A, C, B, and moving C
    // first gives C, A, B.
    if (toLast) {
        std::rotate(it, std::next(it), siblings->end());
    } else {
        std::rotate(siblings->begin(), it, std::next(it));
    }
    engine_.HierarchyChanged();
}

void SceneObject::RemoveChild(const SceneObject& child) {
    std::erase_if(children_, [&](const auto& c) { return c.get() == &child; });
    engine_.HierarchyChanged();
}

// Attaches before any handler runs, so the component knows its object by then. On an inactive
// object neither awake nor enable runs here. Enabled is read after RunAwake, so a change made
// there counts.
void SceneObject::AddComponentObject(std::shared_ptr<Component> component) {
    component->Attach(*this);
    components_.push_back(component);
    engine_.HierarchyChanged();
    if (ActiveInHierarchy()) {
        component->RunAwake();
        if (component->Enabled()) {
            component->RunEnable();
        }
    }
}

bool SceneObject::SendMessage(const std::string& method, const std::string& payload) {
    bool handled = false;
    // The components there when it began, in place: a handler may add components, at the end;
    // destroyed ones leave the list only at the end of the frame.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count && i < components_.size(); ++i) {
        const std::shared_ptr<Component> c = components_[i]; // held while it runs
        // One look-up: a component without that handler answers false.
        if (!c->IsDestroyed()) {
            // The call stands left of the || so that later components still get the message once
            // one has handled it.
            handled = c->HandleMessage(method, payload) || handled;
        }
    }
    return handled;
}

// Only sets the flag; components and children stay in their lists.
void SceneObject::MarkDestroyed() {
    destroyed_ = true;
    engine_.HierarchyChanged();
}

void SceneObject::RunDestroy() {
    // Children go first, as their parent's teardown may rely on nothing below it.
    auto children = children_;
    for (auto& child : children) {
        child->RunDestroy();
    }
    auto components = components_;
    for (auto& c : components) {
        c->RunDestroy();
    }
    destroyed_ = true;
    engine_.HierarchyChanged();
}

void SceneObject::RemoveDestroyedComponents() {
    std::erase_if(components_, [](const auto& c) { return c->IsDestroyed(); });
    engine_.HierarchyChanged();
}

// Each turn takes the previous one's result about a fixed world axis, so changing the order
// changes the orientation.
Vector3 SceneObject::Rotated(const Vector3& local) const {
    Vector3 v = RotateAbout(local, {0, 0, 1}, eulerAngles.z);
    v = RotateAbout(v, {1, 0, 0}, eulerAngles.x);
    return RotateAbout(v, {0, 1, 0}, eulerAngles.y);
}

} // namespace engine
