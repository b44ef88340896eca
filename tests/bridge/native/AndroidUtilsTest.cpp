/*
 * Checks that the current Android activity is read from an engine's JavaBridge once and then kept.
 * Changing the activity on the same bridge has no effect afterwards, while an engine with another
 * bridge gets that bridge's own activity.
 */
#include "bridge/native/AndroidUtils.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "platform/java/JavaBridge.h"
#include "platform/java/RecordingJavaClass.h"

namespace {

using Havlora::AndroidUtils;

TEST(AndroidUtilsTest, ActivityIsReadOnceAndKeptPerBridge) {
    engine::Engine engine;
    auto bridge = std::make_shared<platform::JavaBridge>();
    engine.Services().Bind<platform::JavaBridge>(bridge);
    // No activity is set yet, so the read throws. The failure is not kept: the same engine and
    // bridge give an activity as soon as one is set.
    EXPECT_THROW(AndroidUtils::Activity(engine), platform::JavaException);

    bridge->SetCurrentActivity(std::make_shared<platform::RecordingJavaClass>("app.FirstActivity"));
    EXPECT_EQ(AndroidUtils::Activity(engine).ClassName(), "app.FirstActivity");
    bridge->SetCurrentActivity(std::make_shared<platform::RecordingJavaClass>("app.SecondActivity"));
    EXPECT_EQ(AndroidUtils::Activity(engine).ClassName(), "app.FirstActivity") << "the kept reference";

    // The first engine and its bridge are still alive, so one reference kept for the whole process
    // would return app.FirstActivity here.
    engine::Engine next;
    auto nextBridge = std::make_shared<platform::JavaBridge>();
    next.Services().Bind<platform::JavaBridge>(nextBridge);
    nextBridge->SetCurrentActivity(std::make_shared<platform::RecordingJavaClass>("app.OtherActivity"));
    EXPECT_EQ(AndroidUtils::Activity(next).ClassName(), "app.OtherActivity");
}

} // namespace
