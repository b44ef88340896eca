// The interface behaviours that do one thing at one moment.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ui/UIPlayAnimationWithOffset.h"
#include "core/ui/UISetRectTransform.h"
#include "core/ui/UITextColorPreset.h"
#include "core/ui/UITextMeshLayer.h"
#include "core/ui/UITextResetOnEnable.h"
#include "core/ui/UIimageFollowOther.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "support/ConsoleLog.h"

namespace {

using engine::Color;
using engine::Vector2;
using namespace TovixHavlora;

// The log is built from the engine, so the engine has to be declared first: members are
// initialized in the order of declaration.
class OneStepBehavioursTest : public ::testing::Test {
protected:
    engine::Engine engine;
    test_support::ConsoleLog log{engine};
};

// Adding the behaviour to an active object enables it at once, so 0.25 is set without a tick. The
// value staying at 0 after SetEnabled(false) shows that disabling writes nothing, and 0.75 after
// enabling shows that startOffset is read at that moment, not remembered from creation.
TEST_F(OneStepBehavioursTest, PlayAnimationWithOffsetSetsTheOffsetEachTimeItIsEnabled) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->parameters.push_back({"Offset", engine::AnimatorParameterType::Float});
    controller->states.push_back({"Idle"});
    auto& object = engine.CreateObject("Star");
    auto& animator = object.AddComponent<engine::Animator>(controller);
    auto& play = object.AddComponent<UIPlayAnimationWithOffset>(0.25f);
    EXPECT_FLOAT_EQ(animator.GetFloat("Offset"), 0.25f);

    animator.SetFloat("Offset", 0);
    play.startOffset = 0.75f;
    play.SetEnabled(false);
    EXPECT_FLOAT_EQ(animator.GetFloat("Offset"), 0);
    play.SetEnabled(true);
    EXPECT_FLOAT_EQ(animator.GetFloat("Offset"), 0.75f);
}

// The size is taken from the RectTransform on the copier's own object and written to the one
// passed in. Only sizeDelta is touched, so a target keeps its place.
TEST_F(OneStepBehavioursTest, SetRectTransformCopiesItsSize) {
    auto& source = engine.CreateObject("Frame");
    source.AddComponent<engine::RectTransform>(Vector2{320, 200});
    auto& copier = source.AddComponent<UISetRectTransform>();
    auto& target = engine.CreateObject("Picture").AddComponent<engine::RectTransform>(Vector2{10, 10});
    target.anchoredPosition = {5, 6};
    copier.change(target);
    EXPECT_EQ(target.sizeDelta, (Vector2{320, 200}));
    EXPECT_EQ(target.anchoredPosition, (Vector2{5, 6}));
}

TEST_F(OneStepBehavioursTest, TextColorPresetSwitchesTheTextColour) {
    auto& object = engine.CreateObject("Label");
    auto& text = object.AddComponent<engine::Text>("Hello");
    auto& preset = object.AddComponent<UITextColorPreset>(std::vector<Color>{Color::Red(), Color::Black()});
    preset.ChangeToColor(1);
    EXPECT_EQ(text.color, Color::Black());
    preset.ChangeToColor(0);
    EXPECT_EQ(text.color, Color::Red());
    // Indexes count from 0 in the order of the list. With two colours, 2 is the first one past the
    // end, and it throws instead of being clamped to the last colour.
    EXPECT_THROW(preset.ChangeToColor(2), std::out_of_range);
}

TEST_F(OneStepBehavioursTest, TextMeshLayerSetsWhereTheTextIsDrawnWhenItStarts) {
    auto& object = engine.CreateObject("Score");
    auto& text = object.AddComponent<engine::TextMesh>("12");
    object.AddComponent<UITextMeshLayer>("Foreground", 3);
    // Adding the component changes nothing yet; the layer and order are written when it starts, in
    // the first tick. Putting the order back to 0 later and ticking again shows that the write is
    // not repeated.
    EXPECT_EQ(text.sortingLayerName, "Default");
    engine.Tick(0.1f);
    EXPECT_EQ(text.sortingLayerName, "Foreground");
    EXPECT_EQ(text.sortingOrder, 3);
    text.sortingOrder = 0;
    engine.Tick(0.1f);
    EXPECT_EQ(text.sortingOrder, 0) << "nothing happens per frame";
}

// A missing TextMesh ends in one logged error and no exception. The message is made of the
// object's name and the missing type, so renaming the object here changes the expected text.
TEST_F(OneStepBehavioursTest, TextMeshLayerWithoutATextLogsTheMissingElement) {
    engine.CreateObject("Empty").AddComponent<UITextMeshLayer>("Foreground", 3);
    engine.Tick(0.1f);
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{"Empty is trying to access a null component of type TextMesh"}));
}

TEST_F(OneStepBehavioursTest, TextResetOnEnablePutsTheFirstTextBack) {
    auto& object = engine.CreateObject("Hint");
    auto& text = object.AddComponent<engine::Text>("Brush!");
    // The text to restore is captured when this component is added, so the Text must already be
    // there with its first content. Deactivating leaves the changed text alone; only activating
    // the object again restores it.
    auto& reset = object.AddComponent<UITextResetOnEnable>();
    EXPECT_EQ(reset.BaseText(), "Brush!");
    text.text = "Well done";
    object.SetActive(false);
    EXPECT_EQ(text.text, "Well done");
    object.SetActive(true);
    EXPECT_EQ(text.text, "Brush!");
}

TEST_F(OneStepBehavioursTest, ImageFollowOtherTakesTheOthersAnchoredPositionEachFrame) {
    auto& leader = engine.CreateObject("Leader").AddComponent<engine::RectTransform>();
    auto& object = engine.CreateObject("Shadow");
    auto& own = object.AddComponent<engine::RectTransform>();
    // The leader is held weakly, so following it does not keep it alive and its destruction can be
    // noticed.
    object.AddComponent<UIimageFollowOther>(leader.WeakFromThis<engine::RectTransform>());
    leader.anchoredPosition = {40, -12};
    engine.Tick(0.1f);
    EXPECT_EQ(own.anchoredPosition, (Vector2{40, -12}));
    leader.anchoredPosition = {41, -10};
    engine.Tick(0.1f);
    EXPECT_EQ(own.anchoredPosition, (Vector2{41, -10}));

    // The leader reference is invalid from here on. The follower keeps the last position it copied
    // instead of jumping back to zero, and the second tick covers a frame that begins with the
    // leader already gone.
    engine.Destroy(leader.Object());
    engine.Tick(0.1f);
    engine.Tick(0.1f);
    EXPECT_EQ(own.anchoredPosition, (Vector2{41, -10})) << "nothing to follow any more";
}

} // namespace
