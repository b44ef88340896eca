/*
 * Moves a body once per late frame while it is enabled. AddForce either changes velocity at once
 * or adds to force_, which Simulate turns into velocity and then position.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/Engine.h"

namespace engine {

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (isKinematic) {
        return;
    }
    if (mode == ForceMode2D::Impulse) {
        velocity.x += force.x / Mass();
        velocity.y += force.y / Mass();
    } else {
        force_.x += force.x;
        force_.y += force.y;
    }
}

void Rigidbody2D::Simulate(float deltaTime) {
    if (!isKinematic) {
        // From rest with gravity -9.81 and a step of 0.1, velocity becomes -0.981 and y drops by
        // 0.0981 in the same step, because position uses the new velocity.
        velocity.x += (gravity.x * gravityScale + force_.x / Mass()) * deltaTime;
        velocity.y += (gravity.y * gravityScale + force_.y / Mass()) * deltaTime;
        if (drag > 0) {
            const float slow = 1.0f / (1.0f + drag * deltaTime);
            velocity.x *= slow;
            velocity.y *= slow;
        }
    }
    // Cleared for kinematic bodies too, so forces gathered before the switch do not act later.
    force_ = {};
    SceneObject& object = Object();
    object.position.x += velocity.x * deltaTime;
    object.position.y += velocity.y * deltaTime;
}

void Rigidbody2D::OnEnable() {
    lateFrame_ = ConnectLateFrame("physics", [this](const Time& time) { Simulate(time.deltaTime); });
}

void Rigidbody2D::OnDisable() {
    lateFrame_.Reset();
}

} // namespace engine
