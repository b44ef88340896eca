/*
 * Checks a colour picker in which at most one colour is chosen: choosing one disables its button,
 * shows its arrow and frees the colour chosen before. The choice is also written to the connection
 * initializer, from which the next profile takes its colour. The fixture links the two, then runs
 * a frame before any colour is touched.
 */
#include "app/home/UISelectColor.h"

#include <gtest/gtest.h>

#include "FormsFixture.h"
#include "engine/ui/Button.h"

namespace {

class ColorPickerTest : public forms_test::FormsFixture {
protected:
    ColorPickerTest() {
        picker = &Picker("Colors", {"red", "green", "blue"});
        picker->BackendInit = initializer->WeakFromThis<TovixApp::BackendConnectionInitializer>();
        Frames(1);
    }

    engine::Button& ButtonOf(const char* colour) const {
        return *picker->Object().FindChild(colour)->GetComponent<engine::Button>();
    }
    bool Arrow(const char* colour) const {
        return picker->Object().FindChild(colour)->FindChild("arrow")->ActiveSelf();
    }

    TovixApp::UISelectColor* picker = nullptr;
};

TEST_F(ColorPickerTest, StartsWithNoColourChosen) {
    EXPECT_EQ(picker->getColorName(), "");
    for (const char* colour : {"red", "green", "blue"}) {
        EXPECT_TRUE(ButtonOf(colour).interactable) << colour;
        EXPECT_FALSE(Arrow(colour)) << colour;
    }
}

TEST_F(ColorPickerTest, ChoosingMarksOneColourAndSetsTheNextProfilesColour) {
    // Red is chosen first so that choosing green has something to undo.
    picker->selectColor(ButtonOf("red"));
    picker->selectColor(ButtonOf("green"));
    EXPECT_EQ(picker->getColorName(), "green");
    EXPECT_EQ(initializer->FavoriteColor, "green");
    EXPECT_FALSE(ButtonOf("green").interactable);
    EXPECT_TRUE(ButtonOf("red").interactable);
    EXPECT_TRUE(Arrow("green"));
    EXPECT_FALSE(Arrow("red"));

    picker->initAllBt();
    // The reset goes back to the empty name that stands for no choice, and hides the arrow too.
    EXPECT_EQ(picker->getColorName(), "");
    EXPECT_FALSE(Arrow("green"));
}

} // namespace
