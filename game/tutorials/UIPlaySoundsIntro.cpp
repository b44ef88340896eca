/*
 * Plays a row of scenes, each with a sound and a typed caption. OnEnable begins at scene 0; each
 * scene is shown, its sound is started, and the TapeTexts routine types the caption and then calls
 * nextScene. nextScene first stops the running routines, so after a skip no old routine is left to
 * advance a second time. The shared index selects the scene, its sound and its caption alike.
 */
#include "game/tutorials/UIPlaySoundsIntro.h"

#include <string>

#include "core/localization/LanguageManager.h"
#include "core/localization/LocalizedTextItem.h"
#include "core/ui/UIOnMovieEnd.h"
#include "core/utils/GameObjectExtensions.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/tutorials/TypedCharacters.h"

namespace Havlora {

namespace {

using TovixCore::GameObjectExtensions;

// French is the fallback: this is false for every other language and also when there is no
// LanguageManager.
bool EnglishVoices() {
    const LanguageManager* manager = LanguageManager::Instance();
    return manager != nullptr && manager->CurrentLanguage() == ELanguage::ENG;
}

void SetActive(engine::SceneObject* scene, bool active) {
    if (scene != nullptr) {
        scene->SetActive(active);
    }
}

} // namespace

void UIPlaySoundsIntro::OnEnable() {
    // After an ended run the index stands past the last scene, and every scene is hidden already.
    SetActive(Scene(index), false);
    index = 0;
    scenesSounds = EnglishVoices() ? scenesENG : scenesFR;
    SetActive(Scene(index), true);
    launchSound();
    tapeTexts();
}

void UIPlaySoundsIntro::OnDisable() {
    StopAllRoutines();
}

// Null for an index outside the list and for a destroyed scene, so callers may pass the index of
// an ended run.
engine::SceneObject* UIPlaySoundsIntro::Scene(int at) const {
    if (at < 0 || at >= SceneCount()) {
        return nullptr;
    }
    auto scene = scenesClip[static_cast<std::size_t>(at)].lock();
    return scene && !scene->IsDestroyed() ? scene.get() : nullptr;
}

engine::Text* UIPlaySoundsIntro::Caption() const {
    engine::SceneObject* scene = Scene(index);
    return scene != nullptr ? scene->GetComponentInChildren<engine::Text>() : nullptr;
}

void UIPlaySoundsIntro::launchSound() {
    const auto source = audioSource.lock();
    // The index is checked against the sounds on their own, because that list can be shorter than
    // the scenes; such a scene starts no sound.
    if (!source || source->IsDestroyed() || index < 0 || index >= static_cast<int>(scenesSounds.size())) {
        return;
    }
    source->SetClip(scenesSounds[static_cast<std::size_t>(index)]);
    source->loop = false;
    source->Play();
}

void UIPlaySoundsIntro::changeColorText(int alpha) {
    if (engine::Text* caption = Caption()) {
        caption->color = engine::Color{1, 1, 1, static_cast<float>(alpha)};
    }
}

void UIPlaySoundsIntro::tapeTexts() {
    StartRoutine(TapeTexts());
}

void UIPlaySoundsIntro::nextScene() {
    StopAllRoutines();
    if (const auto source = audioSource.lock(); source && !source->IsDestroyed()) {
        source->Stop();
    }
    if (index >= SceneCount()) {
        index = 0;
    }
    SetActive(Scene(index), false);
    index += 1;
    if (index >= SceneCount()) {
        GameObjectExtensions::DoWithComponent<TovixHavlora::UIOnMovieEnd>(
            *this, [](TovixHavlora::UIOnMovieEnd& movieEnd) { movieEnd.OnMovieAnimationEnd(); });
        return;
    }
    SetActive(Scene(index), true);
    // Alpha 0 keeps the whole caption from showing before TapeTexts has emptied it; the routine
    // sets alpha 1 after RevealWait.
    changeColorText(0);
    launchSound();
    tapeTexts();
}

engine::Routine UIPlaySoundsIntro::TapeTexts() {
    co_await engine::WaitForSeconds(FirstWait);
    engine::Text* caption = Caption();
    std::vector<std::string> characters;
    if (caption != nullptr) {
        GameObjectExtensions::DoWithComponent<LocalizedTextItem>(*caption, [&](LocalizedTextItem& item) {
            characters = TypedCharacters(item.LocalizationValue());
            caption->text.clear();
        });
    }
    // The caption can be destroyed during the waits below, so from here on it is reached through a
    // weak handle, not the raw pointer.
    const engine::ComponentHandle<engine::Text> label =
        caption != nullptr ? caption->WeakFromThis<engine::Text>() : engine::ComponentHandle<engine::Text>();

    co_await engine::WaitForSeconds(RevealWait);
    changeColorText(1);
    std::string shown;
    // For 50 characters these waits add up to 50 * 0.02 = 1 second, and the whole scene to 0.05 +
    // 1 + 1 + 2.5 = 4.55 seconds, whatever the length of its sound.
    for (const std::string& character : characters) {
        shown += character;
        if (const auto text = label.lock(); text && !text->IsDestroyed()) {
            text->text = shown;
        }
        co_await engine::WaitForSeconds(CharacterWait);
    }
    co_await engine::WaitForSeconds(NextSceneWait);
    nextScene();
}

} // namespace Havlora
