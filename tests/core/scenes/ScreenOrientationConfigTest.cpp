/*
 * Checks that the component turns the screen bound as an engine service, and does so when it
 * starts in the first tick, not when it is added. The screen is therefore bound before that tick.
 */
#include "core/scenes/ScreenOrientationConfig.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace {

using engine::ScreenOrientation;
using TovixCore::ScreenOrientationConfig;

TEST(ScreenOrientationConfigTest, TurnsTheScreenWhenItStarts) {
    engine::Engine engine;
    auto screen = std::make_shared<engine::Screen>(1080, 1920);
    engine.Services().Bind(screen);
    engine.CreateObject("Scene settings")
        .AddComponent<ScreenOrientationConfig>(ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(screen->Orientation(), ScreenOrientation::Portrait) << "not before it starts";
    engine.Tick(0.1f);
    EXPECT_EQ(screen->Orientation(), ScreenOrientation::LandscapeLeft);
}

TEST(ScreenOrientationConfigTest, UnknownLeavesTheOrientationAsItIs) {
    engine::Engine engine;
    auto screen = std::make_shared<engine::Screen>(1080, 1920);
    // The starting value differs from the Portrait of a new screen, so a component that reset the
    // orientation would be noticed.
    screen->SetOrientation(ScreenOrientation::LandscapeRight);
    engine.Services().Bind(screen);
    engine.CreateObject("Scene settings").AddComponent<ScreenOrientationConfig>();
    engine.Tick(0.1f);
    EXPECT_EQ(screen->Orientation(), ScreenOrientation::LandscapeRight);
}

TEST(ScreenOrientationConfigTest, WithoutAScreenThereIsNothingToTurn) {
    engine::Engine engine;
    std::vector<std::string> reports;
    auto subscription =
        engine.onReport.Connect([&](engine::Severity, const std::string& text) { reports.push_back(text); });
    // AutoRotation is a real request, unlike the default Unknown, so the silence comes from the
    // missing screen and not from having nothing to apply.
    engine.CreateObject("Scene settings")
        .AddComponent<ScreenOrientationConfig>(ScreenOrientation::AutoRotation);
    engine.Tick(0.1f);
    EXPECT_TRUE(reports.empty());
}

} // namespace
