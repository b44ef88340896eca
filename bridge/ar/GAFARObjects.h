#pragma once

#include "bridge/ar/ARObject.h"

namespace Havlora {

// An animated decoration on the face: placed in world space between the eyes, sized by the
// forehead, and its children hidden while no head is found.
class GAFARObjects : public ARObject {
public:
    GAFARObjects() : ARObject(ARType::Custom) {}

    void SetObjectPosition(const FaceData& rect) override;
    // Every direct child inactive when hide is true, active when it is false.
    void HideChildrens(bool hide);
};

} // namespace Havlora
