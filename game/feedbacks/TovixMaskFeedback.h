#pragma once

#include <memory>

#include "bridge/ar/ARMasks.h"
#include "core/utils/ComponentTools.h"
#include "engine/Forward.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Prefab.h"
#include "game/feedbacks/TovixFeedback.h"

namespace Havlora {

// Editor-set fields of TovixMaskFeedback.
struct TovixMaskFeedbackFields {
    // The transition shown when the feedback has no animator; may be empty.
    engine::Prefab Effect;
};

// Puts the mask the child has just won on the face during the game: the shown mask goes, a
// transition plays, and a second later the new mask appears.
class TovixMaskFeedback
    : public TovixCore::Copyable<TovixMaskFeedback, TovixMaskFeedbackFields, TovixFeedback> {
public:
    using MaskPtr = std::shared_ptr<const ARMasks>;

    static constexpr const char* MaskLayerTag = "MaskLayer";
    static constexpr const char* TransitionTrigger = "Transition";
    static constexpr double MaskDelay = 1;
    static constexpr double EffectLifetime = 5;

    void ChangeFilter(const MaskPtr& mask);
    bool CreateMask(const MaskPtr& mask);
    // Hides the shown mask while paused.
    void Pause(bool isLock) override;

    // The mask instance shown; null when none.
    ARMasks* Mask() const { return mask_.lock().get(); }
    engine::SceneObject* MaskParent() const { return maskParent_.lock().get(); }

protected:
    void OnEnable() override;
    void Update() override;

private:
    engine::Routine ShowAfterDelay(MaskPtr mask);
    engine::Routine DestroyAfter(engine::ObjectHandle object, double seconds);

    engine::ComponentHandle<ARMasks> mask_;
    engine::ObjectHandle maskParent_;
};

} // namespace Havlora
