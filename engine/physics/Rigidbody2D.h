#pragma once

#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

enum class ForceMode2D {
    Force,   // a push over time, in newtons: spread over the next step
    Impulse, // a kick, in newton seconds: changes the velocity at once
};

// A 2D physics body moving its object in x and y (z is kept). It moves once a frame, late (after
// routines), by the scaled frame time; a disabled body holds. No collisions.
//
// One step of dt: velocity += (gravity x gravityScale + forces / mass) x dt, then drag slows it by
// 1 / (1 + drag x dt), then the object moves by velocity x dt and the forces are cleared. A
// kinematic body ignores gravity, forces and impulses but still moves by its velocity.
class Rigidbody2D : public Component {
public:
    Vector2 velocity;
    float mass = 1; // at or below 0 counts as 1, as a body cannot be massless
    float gravityScale = 1;
    float drag = 0;
    bool isKinematic = false;
    // The world's pull, scaled by gravityScale.
    Vector2 gravity{0, -9.81f};

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    // The forces added since the last step.
    Vector2 PendingForce() const { return force_; }

    // One simulation step of `deltaTime` seconds, as the late frame makes it.
    void Simulate(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float Mass() const { return mass > 0 ? mass : 1.0f; }

    Vector2 force_;
    Subscription lateFrame_;
};

} // namespace engine
