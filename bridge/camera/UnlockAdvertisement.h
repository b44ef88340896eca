#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace Havlora {

// Hints beside the face lock telling the child which way to move the head.
class UnlockAdvertisement : public engine::Component {
public:
    // Beyond this sideways offset (interface units) from the gauge the side hint shows.
    static constexpr float kSideOffset = 70;

    engine::ObjectHandle FrontClose;
    engine::ObjectHandle FrontFar;
    engine::ObjectHandle Right;
    engine::ObjectHandle Left;

protected:
    void Start() override;
    void Update() override;

private:
    void HideAll() const;
};

} // namespace Havlora
