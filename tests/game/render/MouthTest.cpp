/*
 * Checks how a Mouth adapts its scale to the screen's aspect ratio. WakeMouth runs a throwaway
 * engine for one frame and hands back the resulting scale and the reports, so a test compares
 * plain values after the engine is gone. Wide enough screens log the name of a ratio and keep the
 * scale; narrower ones shrink the mouth to 0.8 without logging.
 */
#include "game/render/Mouth.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Camera.h"

namespace {

using Havlora::Mouth;

struct Framing {
    engine::Vector3 scale;
    std::vector<std::string> infos;
    std::vector<std::string> warnings;
};

Framing WakeMouth(int width, int height, bool withCamera = true) {
    // Created before the engine, so the listener's reference stays valid until the engine has been
    // destroyed.
    Framing framing;
    engine::Engine engine;
    // Whatever is not Info lands in warnings, so an empty list there also rules out errors.
    engine.onReport.Add([&](engine::Severity severity, const std::string& text) {
        (severity == engine::Severity::Info ? framing.infos : framing.warnings).push_back(text);
    });
    if (withCamera) {
        auto& cameraObject = engine.CreateObject("Main Camera");
        cameraObject.SetTag(std::string(engine::Camera::kMainCameraTag));
        cameraObject.AddComponent<engine::Camera>().SetScreenSize(width, height);
    }
    auto& mouth = engine.CreateObject("Mouth");
    // Three different values, so that a shrink has to keep the proportions: times 0.8 they become
    // 1.6, 0.8 and 0.4.
    mouth.localScale = {2, 1, 0.5f};
    mouth.AddComponent<Mouth>();
    // The scale is read after one full frame, when the framing has been done.
    engine.Tick(0.1f);
    framing.scale = mouth.localScale;
    return framing;
}

TEST(MouthTest, FramingRulesAsATable) {
    struct Case {
        int width;
        int height;
        const char* logged; // nullptr: shrunk instead
    };
    // The pairs straddle the limits: 1700x1000 is 1.7 and counts as 16:9 while 1699x1000 falls to
    // 5:3, and 1500x1000 is still 3:2 while 1499x1000 shrinks. There is no upper limit, as
    // 2340x1080 (about 2.17) is 16:9 too.
    const Case cases[] = {
        {1920, 1080, "16:9"}, {17, 10, "16:9"},      {2340, 1080, "16:9"},  {1280, 768, "5:3"},
        {1699, 1000, "5:3"},  {1700, 1000, "16:9"},  {1600, 1000, "5:3"}, // 16:10: 1.6f lies a hair above 1.6
                                                                          // in double
        {1501, 1000, "3:2"},  {1500, 1000, "3:2"},   {1499, 1000, nullptr}, {4, 3, nullptr},
        {1, 1, nullptr},      {1080, 1920, nullptr}, // portrait
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Framing framing = WakeMouth(c.width, c.height);
        EXPECT_TRUE(framing.warnings.empty());
        if (c.logged != nullptr) {
            EXPECT_EQ(framing.infos, std::vector<std::string>{c.logged});
            EXPECT_EQ(framing.scale, (engine::Vector3{2, 1, 0.5f}));
        } else {
            EXPECT_TRUE(framing.infos.empty());
            EXPECT_FLOAT_EQ(framing.scale.x, 1.6f);
            EXPECT_FLOAT_EQ(framing.scale.y, 0.8f);
            EXPECT_FLOAT_EQ(framing.scale.z, 0.4f);
        }
    }
}

TEST(MouthTest, NoMainCameraIsReportedAndLeavesTheMouth) {
    // The size is unused here, since no camera is made to carry it.
    Framing framing = WakeMouth(0, 0, false);
    EXPECT_EQ(framing.warnings.size(), 1u);
    EXPECT_TRUE(framing.infos.empty());
    EXPECT_EQ(framing.scale, (engine::Vector3{2, 1, 0.5f}));
}

} // namespace
