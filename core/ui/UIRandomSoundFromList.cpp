/*
 * Plays clips from _clips on the AudioSource of the component's own object. Awake, PlaySound and
 * PlaySoundByIndex differ in how they choose the clip; all three hand it to Play, and
 * lastRandomIndex carries PlaySound's last draw over to its next call.
 */
#include "core/ui/UIRandomSoundFromList.h"

#include "core/utils/GameObjectExtensions.h"
#include "core/utils/ListExtensions.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"

namespace TovixHavlora {

void UIRandomSoundFromList::Awake() {
    if (Auto) {
        // This draw does not touch lastRandomIndex, so the first PlaySound may give the same clip
        // again.
        Play(TovixCore::ListExtensions::GetRandomItem(_clips, GetEngine().Rng()));
    }
}

void UIRandomSoundFromList::PlaySound() {
    int index = -1;
    const auto& clip =
        TovixCore::ListExtensions::GetRandomItem(_clips, index, lastRandomIndex, GetEngine().Rng());
    Play(clip);
    lastRandomIndex = index;
}

void UIRandomSoundFromList::PlaySoundByIndex(int index) {
    // A negative index turns into a huge std::size_t, so at() throws for it too.
    Play(_clips.at(static_cast<std::size_t>(index)));
}

void UIRandomSoundFromList::Play(const std::shared_ptr<const engine::AudioClip>& clip) {
    TovixCore::GameObjectExtensions::DoWithComponent<engine::AudioSource>(*this,
                                                                          [&](engine::AudioSource& source) {
                                                                              source.Stop();
                                                                              source.SetClip(clip);
                                                                              source.Play();
                                                                          });
}

} // namespace TovixHavlora
