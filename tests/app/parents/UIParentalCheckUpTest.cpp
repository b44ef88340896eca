/*
 * Checks the parents' list of recent brushings: one row per record with its time, length, date,
 * quality and coloured teeth, or a message when there is none. A test signs in and stores records
 * and settings before Build, since the list fills when the panel is switched on. The per-child
 * consent key and the date of the last game decide between the two messages. Quality is computed
 * from the zones in the record's JSON and then picks one of three icons.
 */
#include "app/parents/UIParentalCheckUp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ParentsFixture.h"
#include "app/parents/UIParentalDashboard.h"
#include "app/parents/UITextWithDate.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/stores/ProfilePersistentDataManager.h"
#include "game/stores/VessaPrefs.h"
#include "game/teeth/ToothChangeColor.h"
#include "game/teeth/ToothRepresentation.h"

namespace {

using namespace std::chrono;
using Havlora::ToothbrushPosition;
using TovixApp::UIParentalCheckUp;

// The first three are the steps given to each tooth, from worst to best. The fourth is set on the
// images beforehand, so a tooth that still has it was not coloured at all.
const engine::Color Dirty{1, 0, 0, 1};
const engine::Color Half{1, 1, 0, 1};
const engine::Color Clean{0, 1, 0, 1};
const engine::Color Untouched{0.5f, 0.5f, 0.5f, 1};

// A row as the parents' scene lays it out, with six tooth views: one per zone and a second
// upper-incisor one.
engine::SceneObject& Row(engine::SceneObject& parent) {
    // The rows are found and read by the names of their children, so these names must match those
    // the list looks for.
    auto& row = parent.CreateChild("Row");
    auto& times = row.CreateChild("iconesTimes");
    times.CreateChild("howlong").AddComponent<engine::Text>();
    times.CreateChild("Hour").AddComponent<engine::Text>();
    row.CreateChild("profilAvatar").CreateChild("mask");
    auto& day = row.CreateChild("Day");
    // Holds the placeholders that the date text beside it fills in, which is why a test lets
    // another frame pass before reading this label.
    day.AddComponent<engine::Text>("[DAYWEEK] [DAYNUM] [MONTH] [HOUR]");
    day.AddComponent<TovixApp::UITextWithDate>();
    row.CreateChild("QualityText").AddComponent<engine::Text>();
    // Created before the teeth, so it is the first image in the row. The icon checks rely on that
    // when they take element 0.
    row.CreateChild("iconQuality").AddComponent<engine::Image>();
    int index = 0;
    // The order fixes the order of the colours that a test reads back. The centre zone has two
    // views, and both must get the same colour.
    for (const auto position :
         {ToothbrushPosition::HAUT_GAUCHE, ToothbrushPosition::HAUT_DROITE, ToothbrushPosition::BAS_GAUCHE,
          ToothbrushPosition::BAS_DROITE, ToothbrushPosition::CENTER, ToothbrushPosition::CENTER}) {
        auto& tooth = row.CreateChild("Tooth" + std::to_string(index++));
        tooth.AddComponent<engine::Image>().color = Untouched;
        tooth.AddComponent<Havlora::ToothRepresentation>().position = position;
        tooth.AddComponent<Havlora::ToothChangeColor>().steps = {Dirty, Half, Clean};
    }
    return row;
}

class CheckUp : public parents_test::ParentsFixture {
public:
    static engine::WallClock::LocalTime Monday() { return At(2024y / June / 10d, 18, 0); }

    void Build() {
        // One test builds the panel several times. Without the reset, the second build would go on
        // at index 3 instead of filling the icons from 0.
        icons = 0;
        panel = &engine.CreateObject("CheckUp");
        panel->SetActive(false);
        checkUp = &panel->AddComponent<UIParentalCheckUp>();
        checkUp->dashboard = panel->AddComponent<TovixApp::UIParentalDashboard>()
                                 .WeakFromThis<TovixApp::UIParentalDashboard>();
        auto& list = panel->CreateChild("Scroll").AddComponent<engine::ScrollRect>();
        // Away from the top, so a value of 1 after the fill shows that the list was scrolled up.
        list.verticalNormalizedPosition = 0.3f;
        checkUp->scroll = list.WeakFromThis<engine::ScrollRect>();
        checkUp->CheckUpZone = panel->CreateChild("Zone")
                                   .AddComponent<engine::RectTransform>(engine::Vector2{1000, 1000})
                                   .WeakFromThis<engine::RectTransform>();
        checkUp->rowTemplate = Row;
        auto& none = panel->CreateChild("NoBrush");
        checkUp->NoBrush = none.Handle();
        checkUp->NoBrushText = none.CreateChild("NoBrushText").Handle();
        checkUp->NoBrushTextConsentWaiting = none.CreateChild("Waiting").Handle();
        // The place in this list is the icon index: 0 for the best quality, 2 for the poorest.
        for (const char* name : {"Good", "Middling", "Poor"}) {
            checkUp->qualityImgs[icons++] = std::make_shared<engine::Sprite>(name, nullptr);
        }
        panel->SetActive(true);
        Frames(1);
    }

    // Takes the zone's children in order and passes over destroyed ones, which can still be in the
    // list.
    std::vector<engine::SceneObject*> Rows() const {
        std::vector<engine::SceneObject*> rows;
        for (const auto& child : checkUp->CheckUpZone.lock()->Object().Children()) {
            if (!child->IsDestroyed()) {
                rows.push_back(child.get());
            }
        }
        return rows;
    }
    // Returns the first text on an object of that name, or "(none)", so a wrong name shows up in
    // the failed comparison.
    static std::string TextOf(engine::SceneObject& row, const std::string& name) {
        for (auto* text : row.GetComponentsInChildren<engine::Text>(true)) {
            if (text->Object().Name() == name) {
                return text->text;
            }
        }
        return "(none)";
    }
    // The message shown: "none", "no brushing" or "waiting".
    std::string Message() const {
        if (!checkUp->NoBrush.lock()->ActiveSelf()) {
            return "none";
        }
        const bool waiting = checkUp->NoBrushTextConsentWaiting.lock()->ActiveSelf();
        const bool noBrushing = checkUp->NoBrushText.lock()->ActiveSelf();
        return waiting && !noBrushing ? "waiting" : noBrushing && !waiting ? "no brushing" : "mixed";
    }
    // The key ends in the child's id, so the waiting state is kept per child.
    std::string IdKey() const { return UIParentalCheckUp::BrushWithoutConsentKey + std::to_string(child); }
    // Writes through a manager made just for this call, so the value reaches the list by way of
    // the stored preferences.
    void LastBrush(const std::string& date) {
        Havlora::ProfilePersistentDataManager(std::make_shared<Havlora::VessaPrefs>(engine))
            .SetLastBrush(std::to_string(child), date);
    }

    engine::SceneObject* panel = nullptr;
    UIParentalCheckUp* checkUp = nullptr;
    std::size_t icons = 0;
};

// The older brushing is stored first, so rows that merely followed the order of storing would come
// out the wrong way round.
TEST_F(CheckUp, EachRecentBrushingIsARowNewestFirstWithItsZonesColoured) {
    SignIn(Monday());
    // Four of the five zones have data. Upper left with 193 and no expected time counts as well
    // brushed, as do the incisors with 250 of 240; 120 of 240 is half, and 10 counts for nothing.
    Brushed(Ms(At(2024y / June / 9d, 9, 5)), 95,
            R"({"UpMolLeExt12": {"passes": [{"effective_time": 193}]},
                "UpMolRiExt12": {"expected_time": 240, "passes": [{"effective_time": 120}]},
                "UpIncExt12": {"expected_time": 240, "passes": [{"effective_time": 250}]},
                "LoMolLeExt12": {"expected_time": 240, "passes": [{"effective_time": 10}]}})");
    Brushed(Ms(At(2024y / June / 10d, 7, 30)), 120, AllZones(240));
    Brushed(Ms(At(2024y / May / 20d, 8, 0)), 99, AllZones(240)); // too old
    // Starts as if the child were waiting for consent. Finding records has to set it back to 0.
    engine.Settings().SetInt(IdKey(), 1);
    Build();
    EXPECT_EQ(Message(), "none");
    EXPECT_EQ(engine.Settings().GetInt(IdKey(), -1), 0);
    EXPECT_EQ(checkUp->scroll.lock()->verticalNormalizedPosition, 1);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(TextOf(*rows[1], "Hour"), "09:05");
    EXPECT_EQ(TextOf(*rows[1], "howlong"), "01:35 min");
    EXPECT_EQ(TextOf(*rows[0], "Hour"), "07:30");
    // The date text is filled a frame later than the labels checked above.
    Frames(1);
    EXPECT_EQ(TextOf(*rows[1], "Day"), "Sunday 09 Jun 09:05");
    // Two well, one half: 2.5 points of 5.
    EXPECT_EQ(TextOf(*rows[1], "QualityText"), "50%");
    EXPECT_EQ(TextOf(*rows[0], "QualityText"), "100%");
    EXPECT_EQ(rows[0]->GetComponentsInChildren<engine::Image>()[0]->sprite, checkUp->qualityImgs[0]);
    EXPECT_EQ(rows[1]->GetComponentsInChildren<engine::Image>()[0]->sprite, checkUp->qualityImgs[1]);
    std::vector<engine::Color> colours;
    for (auto* tooth : rows[1]->GetComponentsInChildren<Havlora::ToothChangeColor>()) {
        colours.push_back(tooth->Object().GetComponent<engine::Image>()->color);
    }
    // The fourth tooth belongs to the zone without data and keeps its first colour, unlike the
    // third, which was brushed too little.
    EXPECT_EQ(colours, (std::vector<engine::Color>{Clean, Half, Dirty, Untouched, Clean, Clean}));
}

TEST_F(CheckUp, QualityIsOverTheFiveZonesAndItsIconHasThresholds) {
    EXPECT_EQ(UIParentalCheckUp::Quality(parents_test::ParentsFixture::AllZones(240)), 100);
    // One zone at half is 0.5 points of 5, so 10 percent. Zones that are not in the record still
    // count in the divisor.
    EXPECT_EQ(UIParentalCheckUp::Quality(R"({"UpIncExt12": {"passes": [{"effective_time": 120}]}})"), 10);
    EXPECT_EQ(UIParentalCheckUp::Quality("not json"), 0);
    EXPECT_EQ(UIParentalCheckUp::Quality(""), 0);
    // The cases sit on both sides of each limit: up to 40 gives the poorest icon, 41 to 74 the
    // middle one, and 75 or more the best.
    for (const auto& [quality, icon] :
         std::vector<std::pair<int, int>>{{0, 2}, {40, 2}, {41, 1}, {74, 1}, {75, 0}, {100, 0}}) {
        EXPECT_EQ(UIParentalCheckUp::IconIndex(quality), icon) << quality;
    }
}

// Builds the panel once per last-game date, with no brushing stored. Only the date of today leads
// to the waiting message; an old or unreadable one counts as no recent game.
TEST_F(CheckUp, WithoutRecordsARecentGameWaitsForConsentElseThereIsNoBrushing) {
    struct Case {
        const char* lastBrush; // empty: none stored
        const char* message;
        int keyAfter;
    };
    SignIn(Monday());
    for (const Case& c : {Case{"10/06/2024", "waiting", 1}, Case{"", "no brushing", 0},
                          Case{"01/01/2000", "no brushing", 0}, Case{"garbled", "no brushing", 0}}) {
        LastBrush(c.lastBrush);
        // Set again in each round, because a case without a recent game leaves 0 behind.
        engine.Settings().SetInt(IdKey(), 1);
        Build();
        EXPECT_EQ(Message(), c.message) << c.lastBrush;
        EXPECT_EQ(engine.Settings().GetInt(IdKey(), -1), c.keyAfter) << c.lastBrush;
        EXPECT_TRUE(Rows().empty());
        // The panel stays open to a refresh only while it waits for consent.
        EXPECT_EQ(checkUp->canrefresh, std::string(c.message) == "waiting") << c.lastBrush;
        // Removes this round's panel and lets a frame pass before the next Build makes another of
        // the same name.
        engine.Destroy(*panel);
        Frames(1);
    }
}

} // namespace
