#include "app/home/UITextWithProfileName.h"

#include <gtest/gtest.h>

#include <string>

#include "../startup/AppFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace {

class ProfileNameTextTest : public startup_test::AppFixture {
protected:
    std::string Shown(const std::string& text) {
        auto& object = engine.CreateObject("Greeting");
        auto& label = object.AddComponent<engine::Text>(text);
        object.AddComponent<TovixApp::UITextWithProfileName>();
        Frames(1);
        return label.text;
    }
};

TEST_F(ProfileNameTextTest, EveryPlaceholderShowsTheCurrentName) {
    connector->CreateLocalProfile("Lou", "6");
    EXPECT_EQ(Shown("Hi [NAME], brush with me [NAME]!"), "Hi Lou, brush with me Lou!");
    EXPECT_EQ(Shown("Hello"), "Hello");
    EXPECT_EQ(Shown("[NAME]"), "Lou");
}

TEST_F(ProfileNameTextTest, WithoutAProfileTheMascotsNameStandsIn) {
    EXPECT_EQ(Shown("[NAME] and [NAME]"), "Snowball and Snowball");
}

TEST_F(ProfileNameTextTest, ANameHoldingThePlaceholderIsPutInOnce) {
    connector->CreateLocalProfile("[NAME]x", "6");
    // The inserted text must not be searched again: with a name that holds the mark, replacing
    // until none is left would never end.
    EXPECT_EQ(Shown("a [NAME] b"), "a [NAME]x b");
}

} // namespace
