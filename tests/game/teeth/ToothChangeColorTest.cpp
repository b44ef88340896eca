/*
 * Checks how a tooth's image takes its colour from a list of steps chosen by a fractional index.
 * The fixture adds the image before the colour component and fills in three steps; the tests then
 * advance the index or pick a step directly and read the image.
 */
#include "game/teeth/ToothChangeColor.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "support/ConsoleLog.h"

namespace Havlora {
namespace {

const engine::Color dirty{0.4f, 0.3f, 0, 1};
const engine::Color weak{0.8f, 0.8f, 0, 1};
const engine::Color clean{1, 1, 1, 1};

class ToothChangeColorTest : public ::testing::Test {
protected:
    ToothChangeColorTest() {
        auto& object = engine.CreateObject("tooth");
        image = &object.AddComponent<engine::Image>(engine::Color::Black());
        colour = &object.AddComponent<ToothChangeColor>();
        colour->steps = {dirty, weak, clean};
    }

    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    engine::Image* image = nullptr;
    ToothChangeColor* colour = nullptr;
};

TEST_F(ToothChangeColorTest, HalfStepsShowTheWholePartAndStopAtTheLast) {
    struct Row {
        float index;
        engine::Color shown;
    };
    // Each row adds 0.5 and the whole part picks the step: 1.5 gives step 1, weak. The last row
    // would reach 2.5 but is held at 2.0.
    const Row rows[] = {{0.5f, dirty}, {1.0f, weak}, {1.5f, weak}, {2.0f, clean}, {2.0f, clean}};
    for (const auto& row : rows) {
        colour->nextStep(0.5f);
        EXPECT_FLOAT_EQ(colour->indexColor, row.index);
        EXPECT_EQ(image->color, row.shown);
    }
}

TEST_F(ToothChangeColorTest, AnIndexPicksItsStepAndMinusOneTheCurrent) {
    colour->changeColor(2);
    EXPECT_EQ(image->color, clean);
    colour->indexColor = 1.7f;
    // 1.7 is cut to 1, not rounded to 2, which would leave the clean colour from before.
    colour->changeColor(ToothChangeColor::CurrentStep);
    EXPECT_EQ(image->color, weak);
    colour->changeColor(3); // no such step: logged, nothing changes
    EXPECT_EQ(image->color, weak);
    EXPECT_EQ(log.Errors().size(), 1u);
}

} // namespace
} // namespace Havlora
