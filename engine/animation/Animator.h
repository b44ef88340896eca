#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

namespace engine {

// Plays an animator controller on its object: bool, float and trigger parameters, states with
// clips, transitions on conditions and exit times, animation events sent as messages to the
// object, and state behaviours told on entry and exit. It moves once a frame, late (after
// routines), by the scaled frame time; a disabled animator holds.
//
// One step: the default state is entered on the first step; then at most one transition is
// taken (from any state first, then from the current one; a trigger it tests is consumed);
// then the state's time moves on and the events it passes are sent, those at time 0 included.
//
// A parameter or state the controller does not have is reported as a warning and ignored, as a
// screen built from a template without it should still run.
class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    // Validates the controller, resets the parameters to their defaults, makes the behaviours and
    // goes to the default state (entered on the next step). Null removes the controller.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return controller_.get(); }

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    // A trigger reads as whether it is set.
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    bool HasParameter(const std::string& name) const { return FindParameter(name) != npos; }

    // Leaves the current state and enters that one at once, from its start.
    void Play(const std::string& stateName);
    // Enters that state at once on a layer, at a fraction of its clip's length (1 is its end),
    // so the clip goes on from there; the events it skips are not sent. The animator has one
    // layer, 0, which -1 also names. Another layer, or a time that is negative or not finite, is
    // warned about and ignored.
    void Play(const std::string& stateName, int layer, float normalizedTime);
    // Empty name when there is no controller or no state.
    AnimatorStateInfo CurrentStateInfo() const;
    // Transitions are taken at once (no blending), so the animator is never between two states.
    bool IsInTransition() const { return false; }

    // The first behaviour of that class on any state, in state order.
    template <class B>
    B* GetBehaviour() const {
        for (const auto& list : behaviours_) {
            for (const auto& behaviour : list) {
                if (auto* found = dynamic_cast<B*>(behaviour.get())) {
                    return found;
                }
            }
        }
        return nullptr;
    }

    // Multiplies every state's speed; 0 freezes the animation, below 0 counts as 0.
    float speed = 1;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    std::size_t FindParameter(const std::string& name) const;
    std::size_t FindState(const std::string& name) const;
    // The parameter's index when it exists with a type `accepts`; npos after a warning otherwise.
    std::size_t Parameter(const std::string& name, bool (*accepts)(AnimatorParameterType),
                          const char* operation) const;
    void Warn(const std::string& text) const;

    void Step(double deltaTime);
    const AnimatorTransition* FindTransition() const;
    bool Holds(const AnimatorCondition& condition) const;
    void Take(const AnimatorTransition& transition);
    void Enter(std::size_t state);
    void TellEnter();
    void TellExit();
    void Advance(double deltaTime);
    void SendEvents(const AnimationClip& clip, double from, double to);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_; // one per parameter; bools and triggers are 0 or 1
    std::vector<std::vector<std::shared_ptr<StateMachineBehaviour>>> behaviours_; // per state
    std::size_t current_ = npos;
    bool entered_ = false;
    double time_ = 0;         // seconds in the current state, not wrapped
    double eventsUpTo_ = -1;  // events at or before this time of the state were sent
    std::size_t entries_ = 0; // counts state entries, so a step notices a jump made by a callback
    Subscription lateFrame_;
};

} // namespace engine
