/*
 * Checks how the end-of-game screen turns tooth states into a score, a percentage text and one of
 * six victory texts. States go into the GameDataManager by zone; the debriefing looks them up for
 * the teeth in its list when its screen is activated or getPercent is called. A dirty tooth counts
 * 0, a weakly clean one 0.5 and a clean one 1, and the score is their mean times 100.
 */
#include "game/debrief/DebriefingBrushing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/session/GameDataManager.h"
#include "game/teeth/ToothChangeColor.h"
#include "game/teeth/ToothRepresentation.h"
#include "support/ConsoleLog.h"

namespace Havlora {
namespace {

using State = GameDataManager::CleanState;
using P = ToothbrushPosition;

// Indexed by the numeric value of the cleaning state, so changing the order here or in the enum
// breaks the colour check.
const std::vector<engine::Color> steps = {{0, 0, 0, 1}, {0.5f, 0.5f, 0.5f, 1}, {1, 1, 1, 1}};
const P zones[] = {P::HAUT_GAUCHE, P::HAUT_DROITE, P::BAS_GAUCHE, P::BAS_DROITE, P::CENTER};

class DebriefingBrushingTest : public ::testing::Test {
protected:
    DebriefingBrushingTest() {
        data = &engine.CreateObject("GameDataManager").AddComponent<GameDataManager>(TovixGameConfig{});
        auto& screen = engine.CreateObject("Debrief");
        // Inactive before the component is added, so the debriefing waits until a test has its
        // teeth and states in place and activates the screen.
        screen.SetActive(false);
        debrief = &screen.AddComponent<DebriefingBrushing>();
        auto& text = engine.CreateObject("Percentage").AddComponent<engine::Text>();
        debrief->Percentage = text.WeakFromThis<engine::Text>();
        percentage = &text;
        // Tier 1 comes first in the list, and the number ending each name is what ShownTier reads
        // back.
        for (int n = 1; n <= 6; ++n) {
            debrief->victoryTexts.push_back(engine.CreateObject("text_end_" + std::to_string(n)).Handle());
        }
    }

    // A drawn tooth of that zone, with or without its colours.
    engine::Image& AddTooth(P zone, bool coloured = true) {
        auto& object = engine.CreateObject("tooth");
        auto& image = object.AddComponent<engine::Image>();
        auto& tooth = object.AddComponent<ToothRepresentation>();
        tooth.position = zone;
        if (coloured) {
            object.AddComponent<ToothChangeColor>().steps = steps;
        }
        debrief->Teeth.push_back(tooth.WeakFromThis<ToothRepresentation>());
        return image;
    }

    // Reads the tier from the name of the active text; 0 means that none is shown.
    int ShownTier() const {
        int shown = 0;
        for (const auto& handle : debrief->victoryTexts) {
            const auto object = handle.lock();
            if (object->ActiveSelf()) {
                EXPECT_EQ(shown, 0) << "two texts shown";
                shown = std::stoi(object->Name().substr(std::string("text_end_").size()));
            }
        }
        return shown;
    }

    // Has to stand before log, whose initializer takes this engine: members are built in
    // declaration order.
    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    GameDataManager* data = nullptr;
    DebriefingBrushing* debrief = nullptr;
    engine::Text* percentage = nullptr;
};

TEST_F(DebriefingBrushingTest, TheScoreIsTheMeanOverTheDrawnTeethWithItsTier) {
    struct Row {
        std::vector<State> states; // per zone, in the order of zones
        int score;
        int tier;
    };
    const State D = State::Dirty, W = State::WeakClean, C = State::Clean;
    const Row rows[] = {
        {{C, C, W, D, C}, 70, 4}, // sum 3.5
        {{C, C, W, C, C}, 90, 5}, // sum 4.5
        {{D, D, D, D, D}, 0, 1},  {{C, C, C, C, C}, 100, 6}, {{W, W, W, W, W}, 50, 3},
        {{C, D, D, D, D}, 20, 1}, {{C, C, D, D, D}, 40, 2},  {{C, C, C, D, D}, 60, 3},
    };
    std::vector<engine::Image*> images;
    for (P zone : zones) {
        images.push_back(&AddTooth(zone));
    }
    for (const auto& row : rows) {
        SCOPED_TRACE(row.score);
        for (std::size_t i = 0; i < 5; ++i) {
            data->UpdateToothState(zones[i], row.states[i]);
        }
        // The screen is still active from the row before, and the new states are picked up on
        // activation, so it goes off first.
        debrief->Object().SetActive(false);
        debrief->Object().SetActive(true);
        EXPECT_EQ(debrief->getPercent(), row.score);
        EXPECT_EQ(percentage->text, std::to_string(row.score) + " %");
        EXPECT_EQ(ShownTier(), row.tier);
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(images[i]->color, steps[static_cast<std::size_t>(row.states[i])]);
        }
    }
}

TEST_F(DebriefingBrushingTest, TierBoundaries) {
    struct Row {
        int score, tier;
    };
    // Neighbouring scores pin each limit: 20 is the last of tier 1 and 21 the first of tier 2,
    // while tier 6 takes the full 100.
    for (const Row row : {Row{0, 1}, Row{20, 1}, Row{21, 2}, Row{40, 2}, Row{41, 3}, Row{60, 3}, Row{61, 4},
                          Row{84, 4}, Row{85, 5}, Row{99, 5}, Row{100, 6}}) {
        EXPECT_EQ(DebriefingBrushing::Tier(row.score), row.tier) << row.score;
    }
}

TEST_F(DebriefingBrushingTest, TeethOfOneZoneEachCountAndUncolouredOnesStillDivide) {
    data->UpdateToothState(P::CENTER, State::Clean);
    AddTooth(P::CENTER);
    AddTooth(P::CENTER);
    AddTooth(P::HAUT_GAUCHE);
    // Without ToothChangeColor it adds nothing although its zone is clean, yet it still counts in
    // the divisor.
    AddTooth(P::CENTER, false);
    EXPECT_EQ(debrief->getPercent(), 50); // 2 of 4
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(DebriefingBrushingTest, NoDrawnToothScoresZero) {
    debrief->Object().SetActive(true);
    EXPECT_EQ(debrief->getPercent(), 0);
    EXPECT_EQ(percentage->text, "0 %");
    EXPECT_EQ(ShownTier(), 1);
}

} // namespace
} // namespace Havlora
