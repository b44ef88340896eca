// The favourite-colour picker: the arrow under the chosen colour, the guardian's tint, and names
// that no arrow carries.

#include "app/onboarding/GuardianColorSelector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "support/ConsoleLog.h"

namespace {

using TovixApp::GuardianColorSelector;

constexpr float frame = 0.02f;
const engine::Color yellow{1, 0.8f, 0, 1};
const engine::Color blue{0, 0, 1, 1};
const engine::Color red{1, 0, 0, 1};
const engine::Color green{0, 1, 0, 1};

// Arrows and Colors are parallel lists: choosing a name shows the arrow that carries it and gives
// the Guardian image the colour at the same index. The tests look at which arrows are active and
// at the colour of that image.
class GuardianColorSelectorTest : public ::testing::Test {
protected:
    GuardianColorSelectorTest() {
        auto& root = engine.CreateObject("GuardianColor");
        // Inactive until Begin, so that the lists are complete, and a test can still change them,
        // before the object is switched on.
        root.SetActive(false);
        selector = &root.AddComponent<GuardianColorSelector>();
        for (const char* name : {"yellow", "blue", "red", "green"}) {
            auto& arrow = root.CreateChild(name);
            arrows.push_back(&arrow);
            selector->Arrows.push_back(arrow.Handle());
        }
        selector->Colors = {yellow, blue, red, green};
        guardian = &root.CreateChild("Guardian").AddComponent<engine::Image>();
        selector->Guardian = guardian->WeakFromThis<engine::Image>();
    }

    void Begin() {
        selector->Object().SetActive(true);
        engine.Tick(frame);
    }

    // The names of the arrows shown.
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (const auto* arrow : arrows) {
            if (arrow->ActiveSelf()) {
                names.push_back(arrow->Name());
            }
        }
        return names;
    }

    // The pointers below refer to objects created in the engine, and the log is built from it, so
    // the engine is declared first and destroyed last.
    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    GuardianColorSelector* selector = nullptr;
    std::vector<engine::SceneObject*> arrows;
    engine::Image* guardian = nullptr;
};

TEST_F(GuardianColorSelectorTest, StartsOnYellowWithItsArrowAndTint) {
    EXPECT_EQ(selector->CurrentColor(), "yellow");
    Begin();
    EXPECT_EQ(selector->CurrentColor(), "yellow");
    EXPECT_EQ(Shown(), std::vector<std::string>{"yellow"});
    EXPECT_EQ(guardian->color, yellow);
}

TEST_F(GuardianColorSelectorTest, ChoosingAColourMovesTheArrowAndTint) {
    Begin();
    selector->SetColor("red");
    EXPECT_EQ(selector->CurrentColor(), "red");
    EXPECT_EQ(Shown(), std::vector<std::string>{"red"});
    EXPECT_EQ(guardian->color, red);
    selector->SetCurrentColor("green");
    EXPECT_EQ(selector->CurrentColor(), "green");
    EXPECT_EQ(Shown(), std::vector<std::string>{"green"});
    EXPECT_EQ(guardian->color, green);
}

TEST_F(GuardianColorSelectorTest, ANameNoArrowCarriesHidesThemAllAndTintsWithTheFirstColour) {
    Begin();
    for (const char* name : {"purple", "Red", ""}) {
        // Each pass first returns to blue, so that an arrow is shown and the tint is not yellow;
        // otherwise the checks could pass on the state left by the name before. "Red" finds no
        // arrow because case counts.
        selector->SetColor("blue");
        selector->SetColor(name);
        EXPECT_EQ(selector->CurrentColor(), name);
        EXPECT_TRUE(Shown().empty()) << name;
        EXPECT_EQ(guardian->color, yellow) << name;
    }
}

TEST_F(GuardianColorSelectorTest, TwoArrowsOfOneNameAreBothShownAndTheLastGivesTheTint) {
    // The arrow at index 3 takes the name blue but keeps its place, so blue matches indexes 1 and
    // 3. The later match decides the tint: Colors[3], green.
    arrows[3]->SetName("blue");
    Begin();
    selector->SetColor("blue");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"blue", "blue"}));
    EXPECT_EQ(guardian->color, green);
}

TEST_F(GuardianColorSelectorTest, AnArrowWithoutAColourIsLoggedAndLeavesTheTint) {
    // Red is the arrow at index 2, past the end of the two colours left. The arrow still shows,
    // while the tint stays yellow from the start.
    selector->Colors = {yellow, blue};
    Begin();
    selector->SetColor("red");
    EXPECT_EQ(Shown(), std::vector<std::string>{"red"});
    EXPECT_EQ(guardian->color, yellow);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("GuardianColor"), std::string::npos) << log.Errors()[0];
}

} // namespace
