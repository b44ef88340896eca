#pragma once

#include <memory>

#include "bridge/ar/ARMasks.h"
#include "engine/routine/Routine.h"
#include "game/tutorials/EnemyTutorialStep.h"

namespace Havlora {

// Tutorial step of the boss: a fixed timeline that explains the boss, shows a hint on it, makes
// it die, awards its hat mask with an effect on its tooth and puts the mask on the face. Brushing
// only moves the foam.
class MonsterBossTutorial : public EnemyTutorialStep {
public:
    using MaskPtr = std::shared_ptr<const ARMasks>;

    static constexpr const char* MaskLayerTag = "MaskLayer";
    // The timeline, in seconds of game time: 13.5 in all.
    static constexpr double ExplanationTime = 2;
    static constexpr double HintTime = 6;
    static constexpr double DeathTime = 2.5;
    static constexpr double MaskEffectTime = 3;

    // The first and second explanations, shown in turn.
    engine::ObjectHandle Explication1;
    engine::ObjectHandle Explication2;
    // Played on the boss's tooth when the mask is won: bottom teeth, top teeth.
    engine::Prefab MaskEffect;
    engine::Prefab MaskEffectTop;

    engine::SceneObject* MaskEffectInstance() const { return maskEffectInstance_.lock().get(); }
    // The mask this step awarded; null before, or when none was known.
    const MaskPtr& AwardedMask() const { return awardedMask_; }

    engine::Routine Step2();
    // Removes the effect, shows the projectiles again, stops the boss and says the step is done;
    // only the first call does anything.
    void ClearTutorial();

protected:
    void Start() override;

private:
    // The boss's mask when no boss could be shown: the one this game's boss wears.
    static MaskPtr KnownBossMask();
    void ShowMaskEffect(ToothbrushPosition position, engine::SceneObject& parent);
    void PutMaskOnFace() const;

    MaskPtr awardedMask_;
    engine::ObjectHandle maskEffectInstance_;
    bool cleared_ = false;
};

} // namespace Havlora
