#pragma once

#include "engine/Forward.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace Havlora {

class ComboCounter;

// Shows each step-up of the combo as a "Combo x" label that pops up, flies into the combo badge
// and shrinks into it; a break sets the badge back to its first picture.
class ComboAnimationController : public engine::Component {
public:
    static constexpr float flightDuration = 0.5f; // seconds
    static constexpr engine::Vector3 flightStartScale{120, 120, 1};
    static constexpr engine::Vector3 flightEndScale{25, 25, 1};

    // The badge the label flies to.
    engine::ComponentHandle<ComboCounter> ComboCounterDisplay;
    // The popping label: a text mesh in its tree, an animator on its root whose popping state
    // carries a ComboAnimationEvent.
    engine::Prefab ComboAnimation;
    // Where labels are made.
    engine::ObjectHandle Spawner;

    // The label made last; null before the first step-up and once it has landed.
    engine::SceneObject* ComboInstance() const;

    void DisplayNewCounter();
    void ResetCounter();
    // Freezes the label where its pop left it and flies it to the badge.
    void CollectCombo();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ComboCounter* Display() const;
    engine::Routine Fly(engine::ObjectHandle label);

    engine::ObjectHandle comboInstance_;
    engine::Subscription onCombo_;
    engine::Subscription onComboReset_;
};

} // namespace Havlora
