/*
 * Writes the translation for the current language into a text mesh, at start and on later language
 * changes, both through UpdateItemTraduction.
 */
#include "core/localization/LocalizedTextMeshItem.h"

#include <utility>

#include "core/localization/LocalizationTextTable.h"
#include "engine/ui/TextMesh.h"

namespace Havlora {

LocalizedTextMeshItem::LocalizedTextMeshItem(std::string id) : LocalizedItem(std::move(id)) {}

void LocalizedTextMeshItem::Start() {
    // Must run first: it may disable the item when no language is chosen, and the update below
    // then leaves the mesh alone.
    LocalizedItem::Start();
    UpdateItemTraduction();
}

std::string LocalizedTextMeshItem::GetItemTraduction() {
    const LanguageManager* manager = Localization();
    if (manager == nullptr || !manager->TextTable()) {
        // Without a manager or text table, the update writes back the text the mesh already has.
        const engine::TextMesh* mesh = AttachedComponent();
        return mesh != nullptr ? mesh->text : std::string();
    }
    return manager->TextTable()->Get(ID(), manager->CurrentLanguage());
}

void LocalizedTextMeshItem::UpdateItemTraduction() {
    if (!IsActiveAndEnabled()) {
        return;
    }
    if (engine::TextMesh* mesh = AttachedComponent()) {
        mesh->text = GetItemTraduction();
    }
}

} // namespace Havlora
