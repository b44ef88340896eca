/*
 * Sets the button's state every frame from a save read once per enabling, and answers clicks from
 * a save read at that moment. The first frame with a connection takes the copy kept in `data`. A
 * mask won later therefore changes the event a click raises at once, but the button's state only
 * after the next enabling.
 */
#include "app/home/UIBehaviorByUnlockedMasks.h"

#include <algorithm>

#include "bridge/backend/HavloraBackendConnector.h"
#include "core/utils/GameObjectExtensions.h"
#include "engine/ui/Button.h"
#include "game/progress/ResourcesBank.h"

namespace TovixApp {
namespace {

bool Connected() {
    const HavloraBackendConnector* connector = HavloraBackendConnector::Instance();
    return connector != nullptr && connector->IsConnected();
}

} // namespace

bool UIBehaviorByUnlockedMasks::HasMasks(const Havlora::GameData& save) {
    const auto holds = [](const auto& entry) { return !entry.AvailableMasks.empty(); };
    return std::ranges::any_of(save.Levels, holds) || std::ranges::any_of(save.shopItems, holds);
}

void UIBehaviorByUnlockedMasks::OnEnable() {
    // Everything from the last enabling is dropped first, so a button that has since been removed
    // is neither updated nor listened to.
    initData = false;
    click_.Reset();
    button_.reset();
    TovixCore::GameObjectExtensions::DoWithComponent<engine::Button>(*this, [this](engine::Button& button) {
        button_ = button.WeakFromThis<engine::Button>();
        click_ = button.onClick.Connect([this] { OnClick(); });
    });
}

void UIBehaviorByUnlockedMasks::Update() {
    if (!Connected()) {
        return;
    }
    if (!initData) {
        Havlora::ResourcesBank* bank = Havlora::ResourcesBank::Instance();
        data = bank != nullptr ? std::optional(bank->GameSaveData()) : std::nullopt;
        // Set even when there was no bank: `data` then stays empty and the button untouched until
        // the next enabling, with no new try each frame.
        initData = true;
    }
    const auto button = button_.lock();
    if (!data || button == nullptr) {
        return;
    }
    // With DisableWithoutSave off this is true whatever the save holds; with it on, at least one
    // mask is needed.
    button->interactable = !DisableWithoutSave || HasMasks(*data);
}

void UIBehaviorByUnlockedMasks::OnClick() {
    Havlora::ResourcesBank* bank = Havlora::ResourcesBank::Instance();
    if (!Connected() || bank == nullptr) {
        return;
    }
    (HasMasks(bank->GameSaveData()) ? OnClickWithSaveData : OnClickWithoutSaveData).Raise();
}

} // namespace TovixApp
