/*
 * Drives a timer bar with a scripted remaining time or with ratios written by hand, and reads the
 * result back from the bar and from its image's material. The timed path goes from the fixture's
 * session time through one engine frame; the direct path needs no frame.
 */
#include "game/hud/ProgressBarOnTovixTimer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "game/hud/ProgressBarWithTimer.h"
#include "game/hud/TimerDisplayFixture.h"

namespace Havlora {
namespace {

class ProgressBarOnTovixTimerTest : public hud_test::TimerDisplayTest {
protected:
    // Members are built before this body runs, so the image already exists when it gets the
    // material that the tests read.
    ProgressBarOnTovixTimerTest() {
        image.material = material;
        object.AddComponent<ProgressBarOnTovixTimer>();
    }

    engine::SceneObject& object = engine.CreateObject("TimerBar");
    engine::Image& image = object.AddComponent<engine::Image>();
    ProgressBarWithTimer& bar = object.AddComponent<ProgressBarWithTimer>();
    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>();
};

TEST_F(ProgressBarOnTovixTimerTest, TheBarShowsTheShareOfTheGameLeft) {
    struct Row {
        float remaining;
        float shown;
    };
    // The last frame runs just past 0: the bar shows the overshoot's size, not a negative share.
    for (const Row row : {Row{120, 1}, Row{90, 0.75f}, Row{0, 0}, Row{-1.2f, 0.01f}}) {
        // Share of 120 s: 90 gives 0.75, and -1.2 gives -0.01, shown as 0.01.
        FrameAt(row.remaining);
        EXPECT_FLOAT_EQ(bar.Ratio(), row.shown) << row.remaining;
        EXPECT_FLOAT_EQ(material->GetFloat(ProgressBarWithTimer::RatioParameter), row.shown) << row.remaining;
    }
}

TEST_F(ProgressBarOnTovixTimerTest, TheRatioIsCappedAtOneAndTakenAsASize) {
    struct Row {
        float value;
        float ratio;
    };
    // The cap acts on the signed value: 1.5 becomes 1, while -2 passes under the cap and then
    // loses its sign, giving 2.
    for (const Row row : {Row{-0.01f, 0.01f}, Row{0.3f, 0.3f}, Row{1.5f, 1}, Row{-2, 2}}) {
        bar.Ratio(row.value);
        EXPECT_FLOAT_EQ(bar.Ratio(), row.ratio) << row.value;
        EXPECT_FLOAT_EQ(material->GetFloat(ProgressBarWithTimer::RatioParameter), row.ratio) << row.value;
    }
}

TEST_F(ProgressBarOnTovixTimerTest, WithoutAnImageTheBarKeepsItsValueAndTheLookupSaysSo) {
    // The image goes before the first frame, so the bar never finds it; the tick and the write
    // together log a single error.
    engine.Destroy(image);
    engine.Tick(0.1f);
    bar.Ratio(0.4f);
    EXPECT_FLOAT_EQ(bar.Ratio(), 0.4f);
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{"TimerBar is trying to access a null component of type Image"}));
}

} // namespace
} // namespace Havlora
