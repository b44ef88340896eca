/*
 * Looks up the debrief's texts in one language, fixed when the object is built. ForProfile loads
 * the table and settles the language; Text then tries that language, English and finally the key
 * itself. Cell makes this chain work by turning every kind of miss into an empty string.
 */
#include "cli/DebriefTexts.h"

#include <algorithm>

#include "bridge/brushing/BrushingBuilder.h"
#include "core/localization/LocalizationTextTable.h"
#include "engine/settings/SettingsStore.h"
#include "game/debrief/DebriefingBrushing.h"
#include "game/session/GameDataManager.h"

namespace TovixCli {

using Havlora::ELanguage;
using Havlora::LocalizationTextTable;

std::vector<std::string> DebriefTexts::Keys() {
    std::vector<std::string> keys;
    for (std::int32_t tier = 1; tier <= 6; ++tier) {
        keys.push_back(TierKey(tier));
    }
    using Builder = Havlora::BrushingBuilder;
    for (const auto& table : {Builder::Mode5zoneKeys(), Builder::Mode8zoneKeys(), Builder::Mode12zoneKeys(),
                              Builder::Mode16zoneKeys()}) {
        for (const auto& [zone, key] : table) {
            // Modes may share zone keys; each is listed once, in the order first met, after the
            // tiers.
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
                keys.push_back(key);
            }
        }
    }
    return keys;
}

std::string DebriefTexts::TierKey(std::int32_t tier) {
    return Havlora::DebriefingBrushing::victoryTextPrefix + std::to_string(tier);
}

DebriefTexts DebriefTexts::ForProfile(const engine::Resources& assets, const engine::SettingsStore& settings,
                                      const std::string& profileID) {
    auto table = std::make_shared<LocalizationTextTable>();
    table->LoadFromResources(assets, LocalizationTextTable::appTablePath);
    ELanguage language = ELanguage::ENG;
    const std::string key = Havlora::GameDataManager::languageSavedKey + profileID;
    if (settings.HasKey(key)) {
        const ELanguage saved = Havlora::LanguageFromRowName(settings.GetString(key));
        const auto& held = table->GetLanguages();
        // A saved language the table does not hold is passed over here, so Language() gives
        // English instead of one whose lookups would all miss.
        if (std::find(held.begin(), held.end(), saved) != held.end()) {
            language = saved;
        }
    }
    return DebriefTexts(std::move(table), language);
}

DebriefTexts::DebriefTexts(std::shared_ptr<const LocalizationTextTable> table, ELanguage language)
    : table_(std::move(table)), language_(language) {}

std::string DebriefTexts::Cell(const std::string& key, ELanguage language) const {
    // The constructor accepts a null table; Text then returns each key unchanged.
    if (table_ == nullptr) {
        return {};
    }
    std::string text = table_->Get(key, language);
    // The table's markers are ordinary non-empty strings, so without this test they would be taken
    // for texts and stop the fallback.
    if (text == LocalizationTextTable::invalidId || text == LocalizationTextTable::invalidLanguage ||
        text == LocalizationTextTable::invalidTrad) {
        return {};
    }
    return text;
}

std::string DebriefTexts::Text(const std::string& key) const {
    if (std::string text = Cell(key, language_); !text.empty()) {
        return text;
    }
    // With English as the language this repeats the first lookup and falls through to the key.
    if (std::string text = Cell(key, ELanguage::ENG); !text.empty()) {
        return text;
    }
    return key;
}

} // namespace TovixCli
