/*
 * Registers two named views, "secret" and "fps", in a tester build; in other builds AddTo does
 * nothing and neither name is added. Each view pairs a reader, which looks through the engine's
 * scenes and returns JSON or nothing when its subject is not showing, with a function that turns
 * that same JSON into printed lines. The two halves share only the JSON's keys, so a key changed
 * in one must be changed in the other.
 */
#include "cli/SecretSeams.h"

#include "app/secret/TesterBuild.h"
#include "cli/AppSeams.h"

#ifdef TOVIX_TESTER_BUILD

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/composition/SecretMenuInstaller.h"
#include "app/secret/FpsDrawer.h"
#include "app/secret/UISecretMenu.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace TovixCli {

namespace {

using nlohmann::json;

// Takes the first active and enabled menu in scene order, or null. The pointer is borrowed from
// the scene, so it is used within the same read and not kept.
const TovixApp::UISecretMenu* ShownMenu(engine::Engine& engine) {
    for (const auto& scene : engine.Scenes().Loaded()) {
        for (const auto& root : scene->Roots()) {
            for (const auto* menu : root->GetComponentsInChildren<TovixApp::UISecretMenu>()) {
                if (menu->IsActiveAndEnabled()) {
                    return menu;
                }
            }
        }
    }
    return nullptr;
}

// A label whose component is gone reads as empty text, so its row stays in the list.
std::string Shown(const engine::ComponentHandle<engine::Text>& label) {
    const auto text = label.lock();
    return text != nullptr ? text->text : std::string();
}

// The rows in the order the panel shows them.
std::optional<json> ReadSecret(engine::Engine& engine) {
    const auto* menu = ShownMenu(engine);
    if (menu == nullptr) {
        return std::nullopt;
    }
    json labels = json::array();
    for (const auto& [row, label] :
         std::vector<std::pair<const char*, const engine::ComponentHandle<engine::Text>*>>{
             {"Diamonds", &menu->diamondText},
             {"Worlds", &menu->levelText},
             {"Timer", &menu->timeText},
             {"Language", &menu->langText},
             {"Model", &menu->brushText},
             {"Tutorials", &menu->tutoText},
             {"BrushLimit", &menu->brushLimitText},
             {"DebugMode", &menu->debugText}}) {
        labels.push_back({{"row", row}, {"text", Shown(*label)}});
    }
    // This row has no text label on the menu, so its state is read from the toggle itself. A menu
    // without that child or toggle simply lists one row fewer.
    const auto* camera = menu->Object().FindChild("CameraDebug");
    const auto* toggle = camera != nullptr ? camera->GetComponent<engine::Toggle>() : nullptr;
    if (toggle != nullptr) {
        labels.push_back({{"row", "CameraDebug"}, {"text", toggle->isOn ? "ON" : "OFF"}});
    }
    return json{{"labels", labels}};
}

// Expects "labels" with a string "row" and "text" in each entry, as ReadSecret writes them;
// indexing a const json with a missing key is undefined behaviour. Texts "300" and "2" for the
// first two rows give "secret menu: Diamonds 300, Worlds 2".
std::vector<std::string> SecretLines(const json& secret) {
    std::vector<std::string> rows;
    for (const json& label : secret["labels"]) {
        rows.push_back(
            fmt::format("{} {}", label["row"].get<std::string>(), label["text"].get<std::string>()));
    }
    return {fmt::format("secret menu: {}", fmt::join(rows, ", "))};
}

// Searches the roots of the persistent scene only, by name and then by component. An overlay that
// is switched off or has no text yet counts as not there.
std::optional<json> ReadFps(engine::Engine& engine) {
    for (const auto& root : engine.Scenes().Persistent().Roots()) {
        const auto* overlay = root->Name() == TovixApp::SecretMenuInstaller::OverlayName
                                  ? root->GetComponent<TovixApp::FpsDrawer>()
                                  : nullptr;
        if (overlay != nullptr && overlay->IsActiveAndEnabled() && !overlay->Label().empty()) {
            return json{{"text", overlay->Label()}};
        }
    }
    return std::nullopt;
}

std::vector<std::string> FpsLines(const json& fps) {
    return {"frame rate: " + fps["text"].get<std::string>()};
}

} // namespace

void SecretSeams::AddTo(AppSeams& seams) {
    seams.views["secret"] = AppView::Of(ReadSecret, SecretLines);
    seams.views["fps"] = AppView::Of(ReadFps, FpsLines);
}

} // namespace TovixCli

#else

namespace TovixCli {

// This build holds no testers' tools to read.
void SecretSeams::AddTo(AppSeams&) {}

} // namespace TovixCli

#endif
