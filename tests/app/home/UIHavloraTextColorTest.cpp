/*
 * Checks how a brand colour held in a static member reaches engine text labels. The fixture resets
 * that shared colour around a test, and `Label` builds one object with a text and runs a single
 * frame, so the component has acted before the text is returned. The test then creates three
 * labels in order, because a later one sees what an earlier one left in the static.
 */
#include "app/home/UIHavloraTextColor.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/Text.h"

namespace {

using TovixApp::UIHavloraTextColor;

class UIHavloraTextColorTest : public ::testing::Test {
protected:
    // Static state outlives a test, so it is restored before and after, whichever test ran
    // earlier.
    UIHavloraTextColorTest() { UIHavloraTextColor::HavloraColor = UIHavloraTextColor::DefaultHavloraColor; }
    ~UIHavloraTextColorTest() override {
        UIHavloraTextColor::HavloraColor = UIHavloraTextColor::DefaultHavloraColor;
    }

    engine::Text& Label(const char* name, bool defines, engine::Color color = {}) {
        auto& object = engine.CreateObject(name);
        auto& text = object.AddComponent<engine::Text>();
        auto& brand = object.AddComponent<UIHavloraTextColor>();
        brand.redefineBaseColor = defines;
        brand.color = color;
        engine.Tick(1.0f / 60);
        return text;
    }

    engine::Engine engine;
};

TEST_F(UIHavloraTextColorTest, TextsTakeTheColourTheLastDefiningInstanceSetAndAnOpaqueDefaultBefore) {
    const engine::Color green{0, 0.8f, 0.2f, 1};
    engine::Text& early = Label("Early", false);
    EXPECT_EQ(early.color, UIHavloraTextColor::DefaultHavloraColor);
    EXPECT_EQ(early.color.a, 1) << "never transparent";
    engine::Text& definer = Label("Definer", true, green);
    EXPECT_EQ(definer.color, green);
    engine::Text& late = Label("Late", false, engine::Color{1, 0, 0, 1});
    EXPECT_EQ(late.color, green) << "its own colour counts only when it defines";
    EXPECT_EQ(early.color, UIHavloraTextColor::DefaultHavloraColor) << "set once, when it started";
}

} // namespace
