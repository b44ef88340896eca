/*
 * Shows the end panel once per profile, when the saved game counts as finished. A settings flag,
 * keyed by profile ID, records that it was shown, and on later enables it hides the panel.
 */
#include "game/hud/UIdisplayGameEnd.h"

#include <string>

#include "bridge/backend/HavloraBackendConnector.h"
#include "bridge/profiles/Profile.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/settings/SettingsStore.h"
#include "game/progress/ResourcesBank.h"

namespace Havlora {

namespace {

std::string CurrentProfileID() {
    const auto* connector = HavloraBackendConnector::Instance();
    // Without a connector the ID comes from a null profile, so a key can still be formed.
    return connector != nullptr ? connector->CurrentProfileIDOrDefault() : Profile::GetID(nullptr);
}

} // namespace

void UIdisplayGameEnd::OnEnable() {
    ResourcesBank* bank = ResourcesBank::Instance();
    if (bank == nullptr) {
        hidePanel();
        return;
    }
    const std::string key = DisplayEndKey + CurrentProfileID();
    engine::SettingsStore& settings = GetEngine().Settings();
    // The flag is tested first, so the save data is not checked once it is set. An unfinished game
    // leaves the flag unset, and the panel can still appear on a later enable.
    if (settings.GetInt(key) != 0 || !bank->CheckIfGameIsFinished(bank->GameSaveData())) {
        hidePanel();
        return;
    }
    ShowPanel(true);
    settings.SetInt(key, 1);
}

void UIdisplayGameEnd::hidePanel() {
    ShowPanel(false);
}

void UIdisplayGameEnd::ShowPanel(bool shown) {
    if (auto panel = EndPanel.lock(); panel && !panel->IsDestroyed()) {
        panel->SetActive(shown);
    }
}

} // namespace Havlora
