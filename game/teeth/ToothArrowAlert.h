#pragma once

#include "core/utils/ComponentTools.h"
#include "engine/Forward.h"
#include "engine/scene/Prefab.h"
#include "game/teeth/ToothFeedback.h"

namespace Havlora {

struct ToothArrowAlertFields {
    engine::Prefab ArrowPrefab;
    float timeToCreat = 3; // seconds of Active time before the arrow shows
};

// Points at the objective zone with an arrow once it has waited long enough for the brush.
class ToothArrowAlert : public TovixCore::Copyable<ToothArrowAlert, ToothArrowAlertFields, ToothFeedback> {
public:
    void OnActiveLoop(const Info& info) override;
    void OnNormalEnd(const Info& info) override;
    void OnActiveEnd(const Info& info) override;
    void OnBrushingEnd(const Info& info) override;
    void OnCompletingEnd(const Info& info) override;

    // Counts the frame's time while no arrow exists and makes one once the count is reached.
    void creatArrow();
    // Removes the arrow; forced, it is hidden at once rather than at the end of the frame.
    void deleteArrow(bool forceDelete);

    // Null while there is no arrow.
    engine::SceneObject* ArrowInstance() const;
    float TimerCreat() const { return timerCreat_; }

private:
    engine::ObjectHandle arrowInstance_;
    // Not reset when an Active period ends without an arrow: the wait spans periods.
    float timerCreat_ = 0;
};

} // namespace Havlora
