/*
 * Shows and hides an object by several routes and records the relayed events in order.
 */
#include "app/home/UIEnableDisableBehavior.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"

namespace {

using TovixApp::UIEnableDisableBehavior;
using Lines = std::vector<std::string>;

TEST(UIEnableDisableBehaviorTest, ShowingAndHidingAreRelayedEachTime) {
    engine::Engine engine;
    auto& parent = engine.CreateObject("Panel");
    auto& object = engine.CreateObject("Badge");
    object.SetParent(parent);
    // Hidden until the handlers are connected, so the first enable is recorded too.
    object.SetActive(false);
    auto& behaviour = object.AddComponent<UIEnableDisableBehavior>();
    Lines trace;
    auto shown = behaviour.OnEnableEvent.Connect([&] { trace.push_back("enable"); });
    auto hidden = behaviour.OnDisableEvent.Connect([&] { trace.push_back("disable"); });

    object.SetActive(true);
    engine.Tick(0.1f);
    parent.SetActive(false); // hidden with its panel
    parent.SetActive(true);
    behaviour.SetEnabled(false);
    behaviour.SetEnabled(true);
    engine.Destroy(object);
    engine.Tick(0.1f);
    // The pairs come from activating the object then hiding its parent, showing the parent then
    // disabling the component, and enabling it then destroying the object.
    EXPECT_EQ(trace, (Lines{"enable", "disable", "enable", "disable", "enable", "disable"}));
}

} // namespace
