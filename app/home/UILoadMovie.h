#pragma once

#include "engine/Forward.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

namespace engine {
class VideoPlayer;
}

namespace TovixApp {

// Prepares its player's movie at start and plays it as soon as it is ready.
class UILoadMovie : public engine::Component {
public:
    engine::ComponentHandle<engine::VideoPlayer> VideoPlayerComponent;
    // Raised when the movie starts playing.
    engine::Event<> OnVideoPlay;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void PlayPrepared();

    engine::Subscription prepared_;
};

} // namespace TovixApp
