#pragma once

#include "engine/routine/Routine.h"
#include "game/tutorials/EnemyTutorialStep.h"

namespace Havlora {

// Tutorial step that shows the monster attacking the objective zone and waits for the child to
// brush that zone, ignoring the brush for its first seconds, at most until its time limit.
class MonsterTutorial : public EnemyTutorialStep {
public:
    // Seconds before brushing may end the step, then seconds more before it ends anyway.
    static constexpr double ShowingTime = 2;
    static constexpr double KillableTime = 7;

    bool Killable() const { return killable_; }

    // The end routine: the showing time, then brushing may end the step, then the limit.
    engine::Routine EndTutorial();
    // Shows the projectiles again, stops the monster, removes the hint and says the step is
    // done; only the first call does anything.
    void ClearTutorial();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool killable_ = false;
    bool cleared_ = false;
    engine::RoutineId endRoutine_ = 0;
};

} // namespace Havlora
