/*
 * Connects to the button's click at start and holds the subscription in a member while relaying
 * clicks.
 */
#include "app/home/UIOnButtonClick.h"

#include "core/utils/GameObjectExtensions.h"
#include "engine/ui/Button.h"

namespace TovixApp {

void UIOnButtonClick::Start() {
    TovixCore::GameObjectExtensions::DoWithComponent<engine::Button>(*this, [this](engine::Button& button) {
        click_ = button.onClick.Connect([this] { OnClick.Raise(); });
    });
}

} // namespace TovixApp
