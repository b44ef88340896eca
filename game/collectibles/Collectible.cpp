/*
 * Moves or fades a coin through a StateGraph whose two states call back into this object. Update
 * steps the graph while the coin is not paused. Attract drops the physics body and pulls the coin
 * towards the anchor slot; Fade lowers the alpha of the sprites gathered in Start and ends by
 * destroying the object.
 */
#include "game/collectibles/Collectible.h"

#include "core/logging/MobileDebugView.h"
#include "engine/Engine.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace Havlora {

// The callbacks hold a plain this, so the states must not run after the collectible is gone.
// Attract has no End callback, so StateGraph::End leaves it current.
Collectible::Collectible()
    : attract_(
          std::make_shared<State>([this] { AttractBegin(); }, [this] { AttractStep(); }, nullptr, "Attract")),
      fade_(std::make_shared<State>([this] { FadeBegin(); }, [this] { FadeStep(); }, [this] { FadeEnd(); },
                                    "Fade")) {}

void Collectible::StartAttractState(engine::ObjectHandle target) {
    anchorSlot_ = std::move(target);
    currentState_.ChangeState(attract_);
}

void Collectible::Pause(bool isLock) {
    isPaused_ = isLock;
}

void Collectible::StopPhysics() {
    // There is no 2D collider to turn off: the engine's bodies do not collide.
    if (auto* body = Object().GetComponent<engine::Rigidbody2D>()) {
        body->SetEnabled(false);
        GetEngine().Destroy(*body);
    }
}

void Collectible::Start() {
    renderers_.clear();
    for (engine::SpriteRenderer* renderer : Object().GetComponentsInChildren<engine::SpriteRenderer>()) {
        renderers_.push_back(renderer->WeakFromThis<engine::SpriteRenderer>());
    }
    if (renderers_.empty()) {
        MobileDebugView::LogError("Collectible : No SpriteRenderer");
    }
}

void Collectible::Update() {
    // Fade time is counted inside the state's step, so a pause holds the fade as well as the pull.
    if (!isPaused_) {
        currentState_.Loop();
    }
}

void Collectible::AttractBegin() {
    currentTime_ = 0;
    StopPhysics();
}

void Collectible::AttractStep() {
    auto slot = anchorSlot_.lock();
    // Without a live anchor the coin stays where it is, still in Attract.
    if (!slot) {
        return;
    }
    Object().position =
        engine::MoveTowards(Object().position, slot->position, Speed * GetEngine().GetTime().deltaTime);
}

void Collectible::FadeBegin() {
    currentTime_ = 0;
}

void Collectible::FadeStep() {
    currentTime_ += GetEngine().GetTime().deltaTime;
    // With a CurrentDuration of 2, alpha is 0.75 after 0.5 s. An alpha of exactly 0 is still
    // applied, and the state ends on a later step, once the value is negative.
    const float alpha = 1.0f - currentTime_ / CurrentDuration;
    if (alpha < 0) {
        // This runs FadeEnd, which destroys the object, so the step returns without touching the
        // renderers.
        currentState_.End();
        return;
    }
    for (const auto& handle : renderers_) {
        if (auto renderer = handle.lock()) {
            renderer->color.a = alpha;
        }
    }
}

void Collectible::FadeEnd() {
    GetEngine().Destroy(Object());
}

} // namespace Havlora
