#pragma once

#include "engine/Forward.h"
#include "engine/scene/Component.h"

namespace engine {
class Animation;
}

namespace Havlora {

// Lets the scene play the default clip of its object's animation.
class AnimatedObject : public engine::Component {
public:
    // The animation of this object; null before the component starts or when there is none.
    engine::Animation* ObjectAnimation() const;
    void PlayDefaultClip();

protected:
    void Start() override;

private:
    engine::ComponentHandle<engine::Animation> objectAnimation_;
};

} // namespace Havlora
