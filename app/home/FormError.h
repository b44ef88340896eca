#pragma once

#include <memory>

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

} // namespace TovixApp
