#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace TovixHavlora {

// Plays one of its clips through the object's audio source: a random one, never the one it drew
// last, or one by index.
class UIRandomSoundFromList : public engine::Component {
public:
    using Clips = std::vector<std::shared_ptr<const engine::AudioClip>>;

    UIRandomSoundFromList() = default;
    UIRandomSoundFromList(Clips clips, bool autoPlay) : Auto(autoPlay), _clips(std::move(clips)) {}

    // A clip drawn from the list, never the one the last call drew (a list of one clip has no
    // other to give: see ListExtensions::GetRandomItem); stops the source and plays it.
    void PlaySound();
    // Stops the source and plays that clip; the draws of PlaySound are not affected.
    // std::out_of_range for an index outside the list.
    void PlaySoundByIndex(int index);

    // Plays a clip drawn from the whole list when it wakes.
    bool Auto = false;
    Clips _clips;
    int lastRandomIndex = -1;

protected:
    void Awake() override;

private:
    void Play(const std::shared_ptr<const engine::AudioClip>& clip);
};

} // namespace TovixHavlora
