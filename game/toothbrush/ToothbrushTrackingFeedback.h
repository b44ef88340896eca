#pragma once

#include "core/utils/ComponentTools.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneObject.h"
#include "game/toothbrush/ToothbrushFeedback.h"

namespace Havlora {

// What the world's template sets.
struct ToothbrushTrackingFeedbackFields {
    // The marker that follows the brush.
    engine::Prefab effect;
};

// A marker that follows the brush head, hidden once the brush stays unseen.
class ToothbrushTrackingFeedback
    : public TovixCore::Copyable<ToothbrushTrackingFeedback, ToothbrushTrackingFeedbackFields,
                                 ToothbrushFeedback> {
public:
    // Brush messages in a row without a region before the marker hides.
    static constexpr int HideAfterMissedFrames = 10;

    // Consecutive brush messages without a region.
    int nbFrame = 0;

    engine::SceneObject* EffectInstance() const { return effectInstance_.lock().get(); }

    void OnToothbrushMove(engine::Vector2 position, engine::Vector2 baseSize) override;
    void Release() override;

protected:
    void Start() override;

private:
    engine::ObjectHandle effectHolder_;
    engine::ObjectHandle effectInstance_;
};

} // namespace Havlora
