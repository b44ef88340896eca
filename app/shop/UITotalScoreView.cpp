/*
 * Writes the save's soft currency into its text component on each enable; without a bank or a live
 * text, nothing is written.
 */
#include "app/shop/UITotalScoreView.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/progress/ResourcesBank.h"

namespace Havlora {

void UITotalScoreView::OnEnable() {
    ResourcesBank* bank = ResourcesBank::Instance();
    auto text = textComponent.lock();
    if (bank == nullptr || !text) {
        return;
    }
    text->text = std::to_string(bank->GameSaveData().SoftCurrency);
}

} // namespace Havlora
