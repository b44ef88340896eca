/*
 * Sets the clip for the current language on an audio source and plays it once at start. The base
 * class subscribes to language changes, and those come back through UpdateItemTraduction, which
 * does not call Play.
 */
#include "core/localization/LocalizedAudioItem.h"

#include <stdexcept>
#include <utility>

#include "core/localization/LocalizationAudioTable.h"
#include "core/logging/MobileDebugView.h"
#include "engine/audio/AudioSource.h"

namespace Havlora {

LocalizedAudioItem::LocalizedAudioItem(std::string id) : LocalizedItem(std::move(id)) {}

void LocalizedAudioItem::Start() {
    LocalizedItem::Start();
    // The base step disables the item while no language is chosen. A language chosen later then
    // sets the clip without playing it.
    if (!Enabled()) {
        return;
    }
    engine::AudioSource* source = AttachedComponent();
    if (source == nullptr) {
        MobileDebugView::LogError("LocalizedAudioItem : No Audio component");
        return;
    }
    // The clip has to be in place before Play.
    UpdateItemTraduction();
    source->Play();
}

LocalizationAudioClip LocalizedAudioItem::GetItemTraduction() {
    const LanguageManager* manager = Localization();
    if (manager == nullptr || !manager->AudioTable()) {
        throw std::logic_error("LocalizedAudioItem on '" + Name() +
                               "' needs a language manager with an audio table");
    }
    return manager->AudioTable()->Get(ID(), manager->CurrentLanguage());
}

void LocalizedAudioItem::UpdateItemTraduction() {
    if (engine::AudioSource* source = AttachedComponent()) {
        source->SetClip(GetItemTraduction());
    }
}

} // namespace Havlora
