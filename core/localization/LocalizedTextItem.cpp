#include "core/localization/LocalizedTextItem.h"

#include <utility>

#include "core/localization/LocalizationChangeFont.h"
#include "core/localization/LocalizationTextTable.h"
#include "engine/ui/Text.h"

namespace Havlora {

LocalizedTextItem::LocalizedTextItem(std::string id) : LocalizedItem(std::move(id)) {}

void LocalizedTextItem::Start() {
    LocalizedItem::Start();
    // Also when the base step has just disabled the item: the text is written once.
    if (AttachedComponent() != nullptr && localizeInStart) {
        UpdateItemTraduction();
    }
}

void LocalizedTextItem::SetupAttachedComponent(engine::Text& component) {
    LocalizedItem::SetupAttachedComponent(component);
    lineSpacingOrigin_ = component.lineSpacing;
    bestFitOrigin_ = component.bestFit;
}

std::string LocalizedTextItem::GetItemTraduction() {
    const LanguageManager* manager = Localization();
    if (manager == nullptr || !manager->TextTable()) {
        // The element keeps the text it was made with.
        const engine::Text* text = AttachedComponent();
        return text != nullptr ? text->text : std::string();
    }
    return manager->TextTable()->Get(ID(), manager->CurrentLanguage());
}

std::string LocalizedTextItem::LocalizationValue() {
    std::string value = GetItemTraduction();
    // A lone quote is not a pair and stays.
    if (ignoreQuotes && value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    // The swapper works on the text element; without one there is no font to change.
    if (Object().GetComponent<engine::Text>() != nullptr) {
        FontSwapper().ChangeFont();
    }
    return value;
}

LocalizationChangeFont& LocalizedTextItem::FontSwapper() {
    if (auto* swapper = localizationChangeFont_.lock().get(); swapper != nullptr && !swapper->IsDestroyed()) {
        return *swapper;
    }
    auto* swapper = Object().GetComponent<LocalizationChangeFont>();
    if (swapper == nullptr) {
        swapper = &Object().AddComponent<LocalizationChangeFont>();
    }
    localizationChangeFont_ = swapper->WeakFromThis<LocalizationChangeFont>();
    return *swapper;
}

void LocalizedTextItem::UpdateItemTraduction() {
    engine::Text* text = AttachedComponent();
    if (text == nullptr) {
        return; // logged by the lookup
    }
    text->text = LocalizationValue();
    CustomizeField();
}

void LocalizedTextItem::CustomizeField() {
    const LanguageManager* manager = Localization();
    engine::Text* text = AttachedComponent();
    if (manager == nullptr || text == nullptr) {
        return; // no language to lay out for, or nothing to lay out
    }
    if (manager->CurrentLanguage() == ELanguage::CHI) {
        text->bestFit = false;
        text->lineSpacing = CustomLineSpace;
    } else {
        text->lineSpacing = lineSpacingOrigin_;
        text->bestFit = bestFitOrigin_;
    }
}

} // namespace Havlora
