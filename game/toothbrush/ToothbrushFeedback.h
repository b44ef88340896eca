#pragma once

#include <memory>

#include "core/utils/ComponentTools.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/feedbacks/TovixFeedback.h"

namespace engine {
class Camera;
}

namespace Havlora {

// What the world's template sets for every toothbrush feedback.
struct ToothbrushFeedbackFields {
    // The beam starts from fixed points of the picture before any detection.
    bool UseFakedToothbrushPosition = true;
};

// Base of the effects that start from the brush head seen by the camera: it turns the brush
// region the detector reports (image ratios, y downwards) into a world position on the camera
// picture shown in the interface.
//
// Not copyable itself (it is abstract), it hands its fields to the copy of each member.
class ToothbrushFeedback : public TovixFeedback,
                           public ToothbrushFeedbackFields,
                           public virtual TovixCore::CopyableComponent {
public:
    static constexpr const char* CameraRendererTag = "CameraRenderer";

    // Centre of the last brush region, in image ratios.
    engine::Vector2 RoiCenter;
    // The brush head's world position.
    engine::Vector3 Position;
    engine::ComponentHandle<engine::RectTransform> Canvas;
    engine::ComponentHandle<engine::RectTransform> CameraRendererPanel;

    // Finds the camera picture panel and the interface canvas; logs what is missing.
    void FindCameraRenderer();
    void Release() override;

    // The brush moved: region corner and size in image ratios. A region at (0, 0) with no size
    // means no brush is seen, and the last position stays.
    virtual void OnToothbrushMove(engine::Vector2 position, engine::Vector2 baseSize);

    // A panel's world rectangle: from its bottom-left corner to its top-right one.
    static engine::Rect WorldRectOf(const engine::RectTransform& panel);
    // The world point of an image ratio on that rectangle, at the main camera's near plane.
    engine::Vector3 RatioToWorld(const engine::Rect& rect, engine::Vector2 ratio) const;
    float NearClip() const;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    template <class Target>
    void CopyFieldsTo(Target& copy) const {
        static_cast<ToothbrushFeedbackFields&>(copy) = static_cast<const ToothbrushFeedbackFields&>(*this);
    }

    // Builds a template under a new root object of the scene and returns its copy; the holder
    // goes with it through DestroyRootCopy.
    engine::SceneObject* BuildAtSceneRoot(const engine::Prefab& prefab, engine::ObjectHandle& holder);
    void DestroyRootCopy(engine::ObjectHandle& holder, engine::ObjectHandle& instance);

private:
    engine::Subscription brushMove_;
    // The main camera found last: looking it up walks the whole scene, and the brush moves every
    // frame.
    mutable std::weak_ptr<engine::Camera> mainCamera_;
};

} // namespace Havlora
