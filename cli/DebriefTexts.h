#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/localization/ELanguage.h"

namespace engine {
class Resources;
class SettingsStore;
} // namespace engine

namespace Havlora {
class LocalizationTextTable;
}

namespace TovixCli {

// The debrief's texts from the app's text table, in one language: the tier's congratulation and
// the zone names. A key without a text in that language takes the English one, then stays the
// key.
class DebriefTexts {
public:
    // Every key the debrief prints: the six tiers, and the zone keys of every brushing mode.
    static std::vector<std::string> Keys();
    static std::string TierKey(std::int32_t tier);

    // The app's table, in the language saved for that profile; English when none is saved, or
    // one the table lacks. A table that cannot be read leaves every key as it is.
    static DebriefTexts ForProfile(const engine::Resources& assets, const engine::SettingsStore& settings,
                                   const std::string& profileID);

    DebriefTexts(std::shared_ptr<const Havlora::LocalizationTextTable> table, Havlora::ELanguage language);

    Havlora::ELanguage Language() const { return language_; }
    std::string Text(const std::string& key) const;

private:
    // The cell, or empty for one missing.
    std::string Cell(const std::string& key, Havlora::ELanguage language) const;

    std::shared_ptr<const Havlora::LocalizationTextTable> table_;
    Havlora::ELanguage language_;
};

} // namespace TovixCli
