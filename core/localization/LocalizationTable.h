#pragma once

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/collections/SerializableList.h"
#include "core/localization/ELanguage.h"

namespace engine {
class AudioClip;
}

namespace Havlora {

namespace Detail {
// The tables log through the debug console's shortcuts; kept out of this header.
void LogLocalizationError(const std::string& text);
void LogLocalizationInfo(const std::string& text);
} // namespace Detail

// A grid of translations: one row per identifier, one column per language, the cells in one flat
// list. The cell of identifier i and language j is at j + i * (number of languages); every
// operation on rows and columns keeps one cell per identifier and language, an identifier's cells
// together. The single-cell operations are the table tooling's, which keeps the grid itself.
template <class T>
class LocalizationTable {
public:
    LocalizationTable() = default;
    LocalizationTable(const LocalizationTable&) = default;
    LocalizationTable& operator=(const LocalizationTable&) = default;
    LocalizationTable(LocalizationTable&&) noexcept = default;
    LocalizationTable& operator=(LocalizationTable&&) noexcept = default;
    virtual ~LocalizationTable() = default;

    // The cell of that identifier in that language; each concrete table has its own fallbacks.
    virtual T Get(const std::string& /*id*/, ELanguage /*language*/) const { return T{}; }

    // A new column of empty cells; false, and nothing changed, for NONE or a language held.
    bool AddNewLanguage(ELanguage newLanguage) {
        if (newLanguage == ELanguage::NONE) {
            Detail::LogLocalizationError("LocalizationTable : Language is empty or invalid");
            return false;
        }
        if (LanguageIndex(newLanguage) >= 0) {
            Detail::LogLocalizationError("LocalizationTable : " + LanguageToSTring(newLanguage) +
                                         " is already a table language");
            return false;
        }
        const int oldCount = LanguageCount();
        const int rows = IdentifierCount();
        if (trads_.Count() < rows * oldCount) {
            throw std::out_of_range("LocalizationTable : fewer cells than identifiers and languages");
        }
        // One pass, each identifier's group followed by its new cell; cells past the grid stay last.
        TovixCore::SerializableList<T> cells;
        int next = 0;
        for (int i = 0; i < rows; ++i) {
            for (int j = 0; j < oldCount; ++j) {
                cells.Add(std::move(trads_[next++]));
            }
            cells.Add(T{});
        }
        for (; next < trads_.Count(); ++next) {
            cells.Add(std::move(trads_[next]));
        }
        trads_ = std::move(cells);
        languages_.push_back(newLanguage);
        return true;
    }

    // Removes the column and its cells; a language the table lacks changes nothing.
    void RemoveLanguage(ELanguage language) {
        const int column = LanguageIndex(language);
        if (column < 0) {
            return;
        }
        const int count = LanguageCount();
        for (int i = IdentifierCount() - 1; i >= 0; --i) {
            RemoveTrad(column + i * count);
        }
        languages_.erase(languages_.begin() + column);
    }

    // A new row of empty cells at `index`, at the end when negative; false, and nothing
    // changed, for an empty identifier or one held. An index past the end is misuse.
    bool AddNewIdentifer(const std::string& id, int index) {
        if (!CheckNewIdentifier(id)) {
            return false;
        }
        if (index > IdentifierCount()) {
            throw std::out_of_range("LocalizationTable : identifier position outside the table");
        }
        if (index < 0) {
            AppendIdentifier(id);
            return true;
        }
        identifiers_.insert(identifiers_.begin() + index, id);
        for (int j = 0; j < LanguageCount(); ++j) {
            AddNewTrad(T{}, j + index * LanguageCount());
        }
        return true;
    }

    // The row at `index`, or the row of `id` when `index` is negative (nothing when absent).
    void RemoveIdentifier(const std::string& id, int index) {
        if (index < 0) {
            index = IdentifierIndex(id);
            if (index < 0) {
                return;
            }
        }
        RemoveIdentifier(index);
    }

    void RemoveIdentifier(int index) {
        if (index < 0 || index >= IdentifierCount()) {
            throw std::out_of_range("LocalizationTable : identifier position outside the table");
        }
        Detail::LogLocalizationInfo("Remove identifier : " + std::to_string(index));
        for (int j = 0; j < LanguageCount(); ++j) {
            RemoveTrad(index * LanguageCount());
        }
        identifiers_.erase(identifiers_.begin() + index);
    }

    // A single cell, appended when `idIndex` is negative, else inserted there (at most the cell
    // count). The grid is the caller's to keep.
    bool AddNewTrad(T trad, int idIndex) {
        if (idIndex < 0) {
            trads_.Add(std::move(trad));
        } else {
            trads_.Insert(idIndex, std::move(trad));
        }
        return true;
    }

    // The first cell equal to `trad`; none held, nothing removed.
    void RemoveTrad(const T& trad) {
        const int index = trads_.IndexOf(trad);
        if (index >= 0) {
            RemoveTrad(index);
        }
    }

    void RemoveTrad(int index) {
        Detail::LogLocalizationInfo("Remove trad : " + std::to_string(index));
        trads_.RemoveAt(index);
    }

    const std::vector<std::string>& GetIndetifiers() const { return identifiers_; }
    const std::vector<ELanguage>& GetLanguages() const { return languages_; }
    // The cells; writing one in place is how a table is filled cell by cell.
    TovixCore::SerializableList<T>& GetTrads() { return trads_; }
    const TovixCore::SerializableList<T>& GetTrads() const { return trads_; }

    const std::string& TableName() const { return tableName_; }
    void SetTableName(std::string name) { tableName_ = std::move(name); }

    static std::string LanguageToSTring(ELanguage lang) { return LanguageRowName(lang); }
    static ELanguage StringToLanguage(std::string_view str) { return LanguageFromRowName(str); }

protected:
    int IdentifierCount() const { return static_cast<int>(identifiers_.size()); }
    int LanguageCount() const { return static_cast<int>(languages_.size()); }
    int IdentifierIndex(const std::string& id) const { return IndexIn(identifiers_, id); }
    int LanguageIndex(ELanguage language) const { return IndexIn(languages_, language); }

    // Whether `id` can be added, logging why not; `held` tells whether the table holds it.
    bool CheckNewIdentifier(const std::string& id, bool held) const {
        if (id.empty()) {
            Detail::LogLocalizationError("LocalizationTable : Identifier is null or empty");
            return false;
        }
        if (held) {
            Detail::LogLocalizationError("LocalizationTable : Identifiers '" + id +
                                         "' is already in the table");
            return false;
        }
        return true;
    }
    bool CheckNewIdentifier(const std::string& id) const {
        return CheckNewIdentifier(id, !id.empty() && IdentifierIndex(id) >= 0);
    }

    // A last row of empty cells, for an identifier CheckNewIdentifier accepted.
    void AppendIdentifier(std::string id) {
        identifiers_.push_back(std::move(id));
        for (int j = 0; j < LanguageCount(); ++j) {
            AddNewTrad(T{}, -1);
        }
    }

private:
    template <class V>
    static int IndexIn(const std::vector<V>& values, const V& value) {
        auto it = std::find(values.begin(), values.end(), value);
        return it == values.end() ? -1 : static_cast<int>(it - values.begin());
    }

    std::string tableName_;
    std::vector<ELanguage> languages_;
    std::vector<std::string> identifiers_;
    TovixCore::SerializableList<T> trads_;
};

// The table over texts.
using LocalizationStringTable = LocalizationTable<std::string>;
using LocalizationStringList = TovixCore::SerializableList<std::string>;
// The table over sound clips; an empty cell holds no clip.
using LocalizationAudioClip = std::shared_ptr<const engine::AudioClip>;
using LocalizationAudioClipTable = LocalizationTable<LocalizationAudioClip>;
using LocalizationAudioClipList = TovixCore::SerializableList<LocalizationAudioClip>;

} // namespace Havlora
