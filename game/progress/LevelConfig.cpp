/*
 * Loads a level's masks, backgrounds and effects from JSON assets. A level file names further
 * assets, one per item, and each of these becomes a shared, constant object. Failures are logged
 * where they occur and come back as an empty optional or a null pointer: a bad level file gives no
 * configuration at all, while a bad item is merely left out. Masks and their conditions are two
 * lists paired by position, and both Load and the constructor guard that pairing.
 */
#include "game/progress/LevelConfig.h"

#include <stdexcept>
#include <string>

#include "core/logging/MobileDebugView.h"
#include "engine/json/Json.h"
#include "engine/resources/Resources.h"

namespace Havlora {

namespace {

// The first three lists hold asset paths, not item ids. The last has one number for each entry of
// _FaceMasks.
struct LevelConfigFile {
    std::vector<std::string> _FaceMasks;
    std::vector<std::string> _Backgrounds;
    std::vector<std::string> _FX;
    std::vector<std::int32_t> _NbGamePerMask;
};
TOVIX_JSON_RECORD(LevelConfigFile, _FaceMasks, _Backgrounds, _FX, _NbGamePerMask)

template <class Record>
std::optional<Record> ReadRecord(const engine::Resources& assets, std::string_view path) {
    // Read and parse failures are both logged here with the path, so callers can just pass the
    // empty result on.
    const auto text = assets.LoadText(path);
    if (!text) {
        MobileDebugView::LogError("Configuration " + std::string(path) + " cannot be read: " + text.error());
        return std::nullopt;
    }
    auto record = engine::json::TryFromJson<Record>(*text);
    if (!record) {
        MobileDebugView::LogError("Configuration " + std::string(path) +
                                  " cannot be read: " + record.error());
        return std::nullopt;
    }
    return std::move(*record);
}

template <class Item>
std::shared_ptr<const Item> LoadTemplate(const engine::Resources& assets, std::string_view path) {
    auto fields = ReadRecord<typename Item::Fields>(assets, path);
    if (!fields) {
        return nullptr;
    }
    auto item = std::make_shared<const Item>(std::move(*fields));
    // An item is found in a save by its id, so one without an id could not be told from another
    // and is rejected like an unreadable file.
    if (item->ID().empty()) {
        MobileDebugView::LogError("Configuration " + std::string(path) + " cannot be read: no item id");
        return nullptr;
    }
    return item;
}

template <class Item>
std::vector<std::shared_ptr<const Item>> LoadTemplates(const engine::Resources& assets,
                                                       const std::vector<std::string>& paths) {
    std::vector<std::shared_ptr<const Item>> items;
    // Skipping failures can make the result shorter than paths, so positions in the two need not
    // agree: with the second of three unreadable, the third path's item ends up at index 1.
    for (const std::string& path : paths) {
        if (auto item = LoadTemplate<Item>(assets, path)) {
            items.push_back(std::move(item));
        }
    }
    return items;
}

} // namespace

LevelConfig::LevelConfig(Masks_t masks, Backgrounds_t backgrounds, FX_t fx,
                         std::vector<std::int32_t> maskConditions)
    : _FaceMasks(std::move(masks)), _Backgrounds(std::move(backgrounds)), _FX(std::move(fx)),
      _NbGamePerMask(std::move(maskConditions)) {
    // Tests the members because the parameters have already been moved from. Unlike Load, which
    // logs and returns nothing, direct construction with unequal lists throws.
    if (_NbGamePerMask.size() != _FaceMasks.size()) {
        throw std::invalid_argument("LevelConfig: " + std::to_string(_FaceMasks.size()) + " masks but " +
                                    std::to_string(_NbGamePerMask.size()) + " mask conditions");
    }
}

// Replaces all three sets at once, so an empty argument clears the set it stands for. Load does
// not fill them; that is left to a separate call.
void LevelConfig::SetFeedbackTemplates(EnemiesTemplate_t enemies, ToothbrushTemplates_t toothbrush,
                                       FeedbackTemplates_t tooth) {
    _EnemiesFeedback = std::move(enemies);
    _ToothbrushFeedbacks = std::move(toothbrush);
    _ToothFeedbacks = std::move(tooth);
}

std::optional<LevelConfig> LevelConfig::Load(const engine::Resources& assets, std::string_view path) {
    auto file = ReadRecord<LevelConfigFile>(assets, path);
    if (!file) {
        return std::nullopt;
    }
    // Must precede the loop below, which reads the conditions at the index of each mask and would
    // run past the end of a shorter list.
    if (file->_NbGamePerMask.size() != file->_FaceMasks.size()) {
        MobileDebugView::LogError("Configuration " + std::string(path) + " cannot be read: " +
                                  std::to_string(file->_FaceMasks.size()) + " masks but " +
                                  std::to_string(file->_NbGamePerMask.size()) + " mask conditions");
        return std::nullopt;
    }
    // A mask whose template cannot be read leaves with its condition, so the two stay paired.
    Masks_t masks;
    std::vector<std::int32_t> conditions;
    // With masks a, b, c, conditions 1, 3, 5 and b unreadable, the result is a, c with 1, 5.
    // LoadTemplates would not do here, as it does not tell which entries it skipped.
    for (std::size_t i = 0; i < file->_FaceMasks.size(); ++i) {
        if (auto mask = LoadMaskTemplate(assets, file->_FaceMasks[i])) {
            masks.push_back(std::move(mask));
            conditions.push_back(file->_NbGamePerMask[i]);
        }
    }
    // Backgrounds and effects have no list paired with them, so unreadable ones can simply drop
    // out. The two mask lists have equal lengths here, so the constructor does not throw over
    // them.
    return LevelConfig(std::move(masks), LoadTemplates<ARBackground>(assets, file->_Backgrounds),
                       LoadTemplates<ARFX>(assets, file->_FX), std::move(conditions));
}

// This and the two functions below give other code single items without exposing the file-local
// template. The result is null, with the reason logged, when the asset is unreadable or has no id.
std::shared_ptr<const ARMasks> LoadMaskTemplate(const engine::Resources& assets, std::string_view path) {
    return LoadTemplate<ARMasks>(assets, path);
}

std::shared_ptr<const ARBackground> LoadBackgroundTemplate(const engine::Resources& assets,
                                                           std::string_view path) {
    return LoadTemplate<ARBackground>(assets, path);
}

std::shared_ptr<const ARFX> LoadFXTemplate(const engine::Resources& assets, std::string_view path) {
    return LoadTemplate<ARFX>(assets, path);
}

} // namespace Havlora
