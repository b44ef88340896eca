/*
 * Runs one engine per platform, shows the same object twice and compares both the events raised
 * and the lines logged. The choice is expected to be made again at each showing, and to depend on
 * the platform alone.
 */
#include "app/home/UIDeviceTypeEvents.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "support/ConsoleLog.h"

namespace {

using TovixApp::UIDeviceTypeEvents;
using Lines = std::vector<std::string>;

TEST(UIDeviceTypeEventsTest, OnlyTheIPhonePlayerIsATabletEachTimeItIsShown) {
    struct Case {
        std::optional<engine::RuntimePlatform> platform; // none: as the engine starts
        const char* raised;
        const char* line;
    };
    const Case cases[] = {
        {std::nullopt, "smartphone", "smartphone device"},
        {engine::RuntimePlatform::Android, "smartphone", "smartphone device"},
        {engine::RuntimePlatform::LinuxPlayer, "smartphone", "smartphone device"},
        {engine::RuntimePlatform::IPhonePlayer, "tablet", "tablet device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raised);
        engine::Engine engine;
        test_support::ConsoleLog log{engine};
        // Without a platform in the case, the engine keeps the one it starts with, which must
        // count as a smartphone.
        if (c.platform) {
            engine.SetPlatform(*c.platform);
        }
        auto& object = engine.CreateObject("Layout");
        // Inactive before the component is added, so both handlers are connected by the time it is
        // first enabled.
        object.SetActive(false);
        auto& device = object.AddComponent<UIDeviceTypeEvents>();
        Lines raised;
        auto phone = device.smartphone.Connect([&] { raised.push_back("smartphone"); });
        auto tablet = device.tablet.Connect([&] { raised.push_back("tablet"); });
        object.SetActive(true);
        object.SetActive(false);
        object.SetActive(true);
        engine.Tick(0.1f);
        // One entry per showing; the tick after them adds none.
        EXPECT_EQ(raised, (Lines{c.raised, c.raised}));
        EXPECT_EQ(log.Lines(Havlora::LogLevel::Info), (Lines{c.line, c.line}));
    }
}

} // namespace
