#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace engine {
class AudioMixer;
}

namespace TovixCore {

// Sets the sound up once per installation and reapplies it at every start: on the first start
// (no stored music default) it stores the mixer's levels as both defaults and current levels
// with both switches on; then it sets the mixer to the stored levels, so a switch left off
// stays off across restarts.
class UIinitSounds : public engine::Component {
public:
    // The app's mixer; none raises.
    explicit UIinitSounds(std::shared_ptr<engine::AudioMixer> audioMixer);

    const std::shared_ptr<engine::AudioMixer>& AudioMixer() const { return audioMixer_; }

protected:
    void Start() override;

private:
    void StoreStartingLevels();

    std::shared_ptr<engine::AudioMixer> audioMixer_;
};

} // namespace TovixCore
