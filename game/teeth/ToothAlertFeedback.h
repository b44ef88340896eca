#pragma once

#include "core/utils/ComponentTools.h"
#include "engine/Forward.h"
#include "game/teeth/ToothFeedback.h"

namespace engine {
class Animator;
}

namespace Havlora {

class Mouth;

struct ToothAlertFeedbackFields {};

// Drives the mouth's "Alert" animation: on while the brush is in a zone that is not the
// objective, off as soon as the objective zone is brushed.
class ToothAlertFeedback
    : public TovixCore::Copyable<ToothAlertFeedback, ToothAlertFeedbackFields, ToothFeedback> {
public:
    static constexpr const char* AlertParameter = "Alert";

    void OnBrushingBegin(const Info& info) override;
    void OnCompletingBegin(const Info& info) override;
    void OnCompletingLoop(const Info& info) override;

private:
    // The animator of the mouth above this tooth; a missing mouth or animator is logged. Found
    // once and kept while both live: Completing calls it every frame.
    engine::Animator* MouthAnimator();

    engine::ComponentHandle<Mouth> mouth_;
    engine::ComponentHandle<engine::Animator> animator_;
};

} // namespace Havlora
