#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Forward.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"

namespace TovixApp {

// The animator state a form field plays when what was typed is refused.
inline constexpr const char* FormErrorState = "Error";

// Plays the error state on the object's animator; nothing for a missing object or animator.
inline void PlayFormError(engine::SceneObject* object) {
    if (object == nullptr) {
        return;
    }
    if (auto* animator = object->GetComponent<engine::Animator>()) {
        animator->Play(FormErrorState);
    }
}

template <class T>
void PlayFormError(const engine::ComponentHandle<T>& component) {
    if (const auto field = component.lock()) {
        PlayFormError(&field->Object());
    }
}

// The profile screens' favourite-colour selector as the forms see it: the object that shows the
// error, and the chosen colour's name (empty while none is chosen).
struct ColorChoice {
    engine::ObjectHandle object;
    std::function<std::string()> colorName;

    std::string ColorName() const { return colorName ? colorName() : std::string{}; }
};

} // namespace TovixApp
