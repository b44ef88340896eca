/*
 * Checks that a display whose BindOnCameraTarget has no FBO assigned fails at its start, on the
 * first tick, with one report and no texture on its image.
 */
#include "bridge/camera/BindOnCameraTarget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RawImage.h"

namespace {

TEST(BindOnCameraTargetTest, WithoutACameraToShowTheStartFailsAndShowsNothing) {
    engine::Engine engine;
    std::vector<std::string> reports;
    const auto listening = engine.onReport.Connect(
        [&reports](engine::Severity, const std::string& text) { reports.push_back(text); });
    auto& display = engine.CreateObject("Display");
    auto& image = display.AddComponent<engine::RawImage>();
    display.AddComponent<Havlora::BindOnCameraTarget>();
    engine.Tick(0.02f);

    EXPECT_EQ(image.texture, nullptr);
    // The failure arrives through the engine's report signal; it does not escape from Tick as an
    // exception.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("Display has no off-screen camera to show"), std::string::npos) << reports[0];
}

} // namespace
