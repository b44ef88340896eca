#pragma once

#include <memory>
#include <vector>

#include "engine/Forward.h"
#include "engine/audio/AudioClip.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
}

namespace Havlora {

// The narrated intro: scenes shown one after the other, each with its voice in the app's language
// and a caption typed letter by letter. It moves on by itself and ends with the movie-end relay
// (TovixHavlora::UIOnMovieEnd) on its object.
class UIPlaySoundsIntro : public engine::Component {
public:
    using Clips = std::vector<std::shared_ptr<const engine::AudioClip>>;

    static constexpr double FirstWait = 0.05;
    static constexpr double RevealWait = 1.0;
    static constexpr double CharacterWait = 0.02;
    static constexpr double NextSceneWait = 2.5;

    // Also the skip control: on the last scene it ends the intro at once.
    void nextScene();
    void launchSound();
    // The caption of the scene shown becomes white with that alpha (0 or 1).
    void changeColorText(int alpha);
    void tapeTexts();

    int Index() const { return index; }
    const Clips& ScenesSounds() const { return scenesSounds; }

    engine::ComponentHandle<engine::AudioSource> audioSource;
    // Each holds its caption, a text with a LocalizedTextItem.
    std::vector<engine::ObjectHandle> scenesClip;
    Clips scenesFR;
    Clips scenesENG;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int SceneCount() const { return static_cast<int>(scenesClip.size()); }
    engine::SceneObject* Scene(int at) const;
    engine::Text* Caption() const;
    engine::Routine TapeTexts();

    int index = 0;
    Clips scenesSounds;
};

} // namespace Havlora
