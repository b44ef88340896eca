/*
 * Clicks a button that has a listener of its own and a relay on the same object, and records who
 * was called and in what order; a second test starts the relay on an object with no button and
 * reads the error from the console log.
 */
#include "app/home/UIOnButtonClick.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "support/ConsoleLog.h"

namespace {

using TovixApp::UIOnButtonClick;
using Lines = std::vector<std::string>;

TEST(UIOnButtonClickTest, FromItsStartOnClicksAreRelayedBesideTheButtonsOwnListeners) {
    engine::Engine engine;
    auto& object = engine.CreateObject("Shop");
    auto& button = object.AddComponent<engine::Button>();
    Lines trace;
    auto own = button.onClick.Connect([&] { trace.push_back("own"); });
    auto& relay = object.AddComponent<UIOnButtonClick>();
    auto relayed = relay.OnClick.Connect([&] { trace.push_back("relayed"); });

    button.Click();
    EXPECT_EQ(trace, (Lines{"own"})) << "not started yet";
    engine.Tick(0.1f);
    trace.clear();
    button.Click();
    // Switching the object off and on must not connect the relay a second time, or the last click
    // would record "relayed" twice.
    object.SetActive(false);
    object.SetActive(true);
    engine.Tick(0.1f);
    button.Click();
    EXPECT_EQ(trace, (Lines{"own", "relayed", "own", "relayed"})) << "started once, one listener";
}

TEST(UIOnButtonClickTest, WithoutAButtonTheLookupLogsTheMissingComponent) {
    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    engine.CreateObject("Bare").AddComponent<UIOnButtonClick>();
    engine.Tick(0.1f);
    EXPECT_EQ(log.Errors(), (Lines{"Bare is trying to access a null component of type Button"}));
}

} // namespace
