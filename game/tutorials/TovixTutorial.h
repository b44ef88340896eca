#pragma once

#include <functional>
#include <vector>

#include "engine/Forward.h"
#include "engine/core/Subscription.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace TovixHavlora {
class TovixGame;
}

namespace Havlora {

class TovixTutorialObject;

// Runs a child's first game through its guided steps: start brushing and the bubbles at the
// begin, the monster a few seconds into play, the boss when it comes. Each step pauses the game
// and the game resumes when the step is done. In any later game it removes itself.
class TovixTutorial : public engine::Component {
public:
    static constexpr const char* TutorialTag = "Tutorial";
    // Seconds of game time between the play resuming (or the boss coming) and the step.
    static constexpr double StepDelay = 3;

    // Set before the object wakes (add the component to an inactive object, then activate it).
    engine::ComponentHandle<TovixHavlora::TovixGame> Game;
    engine::Prefab StartBrushingTutorial;
    engine::Prefab BubblesTutorial;
    engine::Prefab MonsterTutorial;
    engine::Prefab MonsterBossTutorial;

    // The live step; null when none.
    TovixTutorialObject* CurrentTutorial() const;

    // Makes the step under the object tagged "Tutorial" and returns it; null, keeping the
    // current step, when there is no such object or the template makes no step.
    TovixTutorialObject* LaunchTutorial(const engine::Prefab& step);
    // Removes the current step at the end of the frame.
    void DestroyTutorial();

    void OnGameStartHandler();
    void OnStartBrushingTutorialDoneHandler();
    void OnbubblesTutorialDone();
    void OnBossSpawnHandler();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine LaunchMonsterTutorial();
    engine::Routine LaunchBossTutorial();
    // Pauses the game for the step; a step that cannot be made gives the game back at once.
    void PauseForStep(const engine::Prefab& step);
    void PauseGameplay() const;
    void ResumeGameplay() const;
    void OnStepDone(TovixTutorialObject& step, std::function<void()> listener);

    engine::ComponentHandle<TovixTutorialObject> currentTutorial_;
    bool playedBefore_ = false;
    engine::Subscription bossSpawnSubscription_;
    engine::Subscription gameStartSubscription_;
    // The listeners added to the steps' end; a step's go with it.
    std::vector<engine::Subscription> stepListeners_;
};

} // namespace Havlora
