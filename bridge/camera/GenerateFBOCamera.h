#pragma once

#include <memory>

#include "engine/Forward.h"
#include "engine/scene/Component.h"

namespace Havlora {

// An off-screen camera. Every such camera draws into one screen-sized target, made by the
// first of them and kept for the run.
class GenerateFBOCamera : public engine::Component {
public:
    const std::shared_ptr<engine::RenderTexture>& TargetTexture() const { return targetTexture; }

protected:
    // std::logic_error when the target has to be made and no screen gives its size.
    void Awake() override;

private:
    static inline std::shared_ptr<engine::RenderTexture> targetTexture;
};

} // namespace Havlora
