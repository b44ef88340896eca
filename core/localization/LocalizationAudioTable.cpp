#include "core/localization/LocalizationAudioTable.h"

namespace Havlora {

LocalizationAudioClip LocalizationAudioTable::Get(const std::string& id, ELanguage language) const {
    int column = LanguageIndex(language);
    if (column < 0) {
        column = LanguageIndex(ELanguage::ENG);
    }
    const int row = IdentifierIndex(id);
    // Neither the language nor ENG: no clip rather than some other language's.
    if (column < 0 || row < 0) {
        return nullptr;
    }
    const int cell = column + row * LanguageCount();
    return cell < GetTrads().Count() ? GetTrads()[cell] : nullptr;
}

} // namespace Havlora
