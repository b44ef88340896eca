#pragma once

#include <string>

#include "core/localization/LocalizationTable.h"

namespace Havlora {

// The app's table of localized sound clips. A language the table lacks falls back to ENG; a
// missing identifier or cell gives no clip.
class LocalizationAudioTable : public LocalizationAudioClipTable {
public:
    LocalizationAudioClip Get(const std::string& id, ELanguage language) const override;
};

} // namespace Havlora
