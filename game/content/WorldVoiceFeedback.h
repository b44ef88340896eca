#pragma once

#include "core/utils/ComponentTools.h"
#include "game/audio/AudioFeedback.h"

namespace Havlora {

struct WorldVoiceFeedbackFields {
    // The voice's own volume.
    float Volume = 1;
};

// The world's judging voice. The game copies it onto a bare object of its own, so it brings the
// sound source it speaks through, as its template would.
class WorldVoiceFeedback
    : public TovixCore::Copyable<WorldVoiceFeedback, WorldVoiceFeedbackFields, AudioFeedback> {
protected:
    void Awake() override;
};

} // namespace Havlora
