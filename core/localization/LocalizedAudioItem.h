#pragma once

#include <string>

#include "core/localization/LocalizationTable.h"
#include "core/localization/LocalizedItem.h"
#include "engine/Forward.h"

namespace engine {
class AudioSource;
}

namespace Havlora {

// Gives the audio source on its object the clip of its identifier in the current language, and
// plays it when the item starts. Language changes only swap the clip. Needs a language manager
// with an audio table.
class LocalizedAudioItem : public LocalizedItem<engine::AudioSource, LocalizationAudioClip> {
public:
    explicit LocalizedAudioItem(std::string id = {});

    void UpdateItemTraduction() override;
    // None when the table has no clip for the identifier.
    LocalizationAudioClip GetItemTraduction() override;

protected:
    void Start() override;
};

} // namespace Havlora
