#include "cli/AppSeams.h"

#include "app/onboarding/OnboardingScreenController.h"
#include "app/startup/AppScenes.h"
#include "core/analytics/OnboardingScreens.h"
#include "engine/scene/SceneObject.h"

namespace TovixCli {

AppSeams AppSeams::Wired() {
    AppSeams seams;
    seams.registerScenes = [](engine::Engine& engine) {
        TovixApp::AppScenes::Options options;
        options.game = {"", 64, 36};
        TovixApp::AppScenes::Register(engine, options);
    };
    seams.screenName = [](const engine::SceneObject& screen) {
        const auto* controller = screen.GetComponentInChildren<TovixApp::OnboardingScreenController>(true);
        const auto name = controller != nullptr ? TovixApp::OnboardingScreensNames.Name(controller->Screen())
                                                : std::nullopt;
        return name ? std::string(*name) : std::string();
    };
    return seams;
}

} // namespace TovixCli
