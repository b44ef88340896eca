/*
 * Stores the choice in the buttons themselves: the listed button that is not interactable is the
 * chosen colour. selectColor moves that mark and hands the button's object name to the backend
 * initializer.
 */
#include "app/home/UISelectColor.h"

#include "app/startup/BackendConnectionInitializer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

namespace TovixApp {

namespace {

void ShowArrow(const engine::Button& button, bool shown) {
    if (auto* arrow = button.Object().FindChild(UISelectColor::ArrowName)) {
        arrow->SetActive(shown);
    }
}

} // namespace

void UISelectColor::initAllBt() {
    for (const auto& handle : colorButton) {
        if (const auto button = handle.lock()) {
            button->interactable = true;
            ShowArrow(*button, false);
        }
    }
}

void UISelectColor::selectColor(engine::Button& bt) {
    // Has to run first, as it would otherwise wipe the new mark as well.
    initAllBt();
    bt.interactable = false;
    ShowArrow(bt, true);
    if (const auto backend = BackendInit.lock()) {
        backend->SetFavoriteColor(bt.Object().Name());
    }
}

std::string UISelectColor::getColorName() const {
    for (const auto& handle : colorButton) {
        // The first disabled button in list order wins, so disabling a listed button for another
        // reason would make it read as the choice.
        if (const auto button = handle.lock(); button != nullptr && !button->interactable) {
            return button->Object().Name();
        }
    }
    return {};
}

} // namespace TovixApp
