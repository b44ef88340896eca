#pragma once

#include <string>

#include "engine/Forward.h"
#include "engine/scene/Prefab.h"

namespace TovixHavlora {
class TovixGame;
}

namespace Havlora {

class TovixTutorial;

// Makes in code what an editor would hold for the first game's tutorial: the step templates
// with their instructions, the hints on the monsters, the mask-win effects, and the tutorial
// object of the game scene.
class TutorialContent {
public:
    // The bubbles step lets the child try the foam for this long, in seconds of game time.
    static constexpr float BubblesStepLength = 4;

    static constexpr const char* StartBrushingText = "Show your toothbrush to the camera!";
    static constexpr const char* BubblesText = "Brush around your mouth and watch the foam follow you!";
    static constexpr const char* MonsterText = "A monster is attacking this tooth. Brush it away!";
    static constexpr const char* BossExplanation1 = "Here comes the boss! It wears a hat mask.";
    static constexpr const char* BossExplanation2 = "Defeat the boss to win its mask!";

    TutorialContent() = delete;

    // The steps, each with its LayerController on the step's own object.
    static engine::Prefab StartBrushingStep();
    static engine::Prefab BubblesStep();
    static engine::Prefab MonsterStep();
    static engine::Prefab BossStep();

    // The hints put on the shown monster and boss.
    static engine::Prefab MonsterHint();
    static engine::Prefab BossHint();
    // The effects played on the boss's tooth when its mask is won.
    static engine::Prefab MaskEffect(bool topTooth);

    // A new root object tagged "Tutorial" carrying the tutorial of that game with these steps.
    // In a game that is not the profile's first it removes itself at the end of the frame.
    static TovixTutorial& AddTutorial(engine::Engine& engine, TovixHavlora::TovixGame& game);
};

} // namespace Havlora
