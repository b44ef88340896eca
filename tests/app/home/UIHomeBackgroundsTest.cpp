// The home background by date: the first seasonal template whose window holds, else the default.

#include "app/home/UIHomeBackgrounds.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/home/UIHomeBackgroundDate.h"
#include "engine/Engine.h"

namespace {

using namespace std::chrono;
using TovixApp::UIHomeBackgroundDate;
using TovixApp::UIHomeBackgrounds;

constexpr float frame = 1.0f / 60;

// Counts the times its background came to life.
class WakeProbe : public engine::Component {
public:
    // The counter is shared with the test, so it can still be read once the object that holds the
    // probe is gone.
    explicit WakeProbe(std::shared_ptr<int> count) : count_(std::move(count)) {}

protected:
    void OnEnable() override { ++*count_; }

private:
    std::shared_ptr<int> count_;
};

// Both ends are day/month text without a year, so "20/12" to "05/01" runs from 20 December to 5
// January.
struct Window {
    std::string begin;
    std::string end;
};

class UIHomeBackgroundsTest : public ::testing::Test {
protected:
    // A template named `name` whose dated item has `window`; none given: no dated item.
    void Add(const std::string& name, const Window* window) {
        auto wakes = std::make_shared<int>(0);
        // Adding a name again replaces its counter, so `woken` refers to the latest template of
        // that name, starting from zero.
        woken[name] = wakes;
        const bool dated = window != nullptr;
        // The window is copied because the lambda runs later, when `window` may no longer be
        // valid; a null pointer is not dereferenced.
        const Window copy = dated ? *window : Window{};
        library[std::string(UIHomeBackgrounds::TemplateFolder) + name] =
            [name, dated, copy, wakes](engine::SceneObject& parent) -> engine::SceneObject& {
            auto& root = parent.CreateChild(name);
            if (dated) {
                auto& date = root.AddComponent<UIHomeBackgroundDate>();
                date.bgID = name;
                date.dateBegin = copy.begin;
                date.dateEnd = copy.end;
            }
            root.AddComponent<WakeProbe>(wakes);
            return root;
        };
    }

    UIHomeBackgrounds& Home(const std::vector<std::string>& names, year_month_day today) {
        // The clock is set to 09:00 on the given day before the component exists, so its choice
        // does not depend on the real date.
        engine.GetWallClock().StartAt(engine::WallClock::LocalTime{local_days{today} + 9h});
        auto& object = engine.CreateObject("HomeBackground");
        // A child present from the start, which shows whether existing children are cleared.
        object.CreateChild("EditorPlaceholder");
        auto& home = object.AddComponent<UIHomeBackgrounds>();
        home.backgrounds = names;
        home.templates = [this](const std::string& path) {
            const auto found = library.find(path);
            // An unknown path yields an empty prefab, which is how a listed name without a
            // template, or a lacking default, is played out.
            return found == library.end() ? engine::Prefab{} : found->second;
        };
        // `backgrounds` and `templates` are set before these frames, so the component has them
        // when it chooses.
        engine.Run(2, frame);
        return home;
    }

    static std::vector<std::string> ChildNames(const engine::SceneObject& object) {
        std::vector<std::string> names;
        for (const auto& child : object.Children()) {
            names.push_back(child->Name());
        }
        return names;
    }

    engine::Engine engine;
    std::map<std::string, engine::Prefab> library;
    std::map<std::string, std::shared_ptr<int>> woken;
};

TEST_F(UIHomeBackgroundsTest, TheFirstHoldingWindowOfTheListWinsElseTheDefaultShows) {
    const Window christmas{"01/12", "31/12"};
    const Window december{"15/12", "26/12"};
    const Window winter{"20/12", "05/01"};
    const Window summer{"01/07", "31/08"};
    const Window none{"", ""};
    struct Case {
        std::vector<std::string> names;
        year_month_day today;
        std::string shown;
    };
    // On 20 December both Christmas (1 to 31) and December (15 to 26) hold, so their order in the
    // list decides the result. Winter includes its last day: 5 January still shows it and 6
    // January falls back to the default.
    const std::vector<Case> cases{
        {{"Summer", "Christmas", "December"}, 2026y / December / 20, "Christmas"},
        {{"December", "Christmas"}, 2026y / December / 20, "December"},
        {{"Christmas", "Summer"}, 2026y / November / 30, "Background_default"},
        // A window over New Year holds on both sides of it.
        {{"Winter"}, 2026y / December / 30, "Winter"},
        {{"Winter"}, 2027y / January / 5, "Winter"},
        {{"Winter"}, 2027y / January / 6, "Background_default"},
        // Missing templates, one without its dated item and one without a window are passed over.
        {{"Missing", "Undated", "Always", "Summer"}, 2026y / August / 1, "Summer"},
        {{}, 2026y / August / 1, "Background_default"},
    };
    for (const auto& c : cases) {
        library.clear();
        Add("Christmas", &christmas);
        Add("December", &december);
        Add("Winter", &winter);
        Add("Summer", &summer);
        Add("Always", &none);
        Add("Undated", nullptr);
        Add("Background_default", nullptr);
        auto& home = Home(c.names, c.today);
        ASSERT_NE(home.Shown(), nullptr);
        EXPECT_EQ(home.Shown()->Name(), c.shown) << "case " << &c - cases.data();
        // A single child means the placeholder was removed as well.
        EXPECT_EQ(ChildNames(home.Object()), std::vector<std::string>{c.shown});
        engine.Destroy(home.Object());
        engine.Tick(frame);
    }
}

TEST_F(UIHomeBackgroundsTest, OnlyTheChosenBackgroundComesToLife) {
    const Window christmas{"01/12", "31/12"};
    const Window summer{"01/07", "31/08"};
    Add("Summer", &summer);
    Add("Christmas", &christmas);
    Add("Background_default", nullptr);

    auto& home = Home({"Summer", "Christmas"}, 2026y / December / 24);
    engine.Run(3, frame);

    EXPECT_EQ(home.Shown()->Name(), "Christmas");
    EXPECT_TRUE(home.Shown()->ActiveInHierarchy());
    EXPECT_EQ(*woken["Christmas"], 1);
    // Summer comes first in the list, so its dates are looked at before Christmas is chosen, yet
    // its probe stays at zero: a rejected template must not be enabled while it is inspected.
    EXPECT_EQ(*woken["Summer"], 0);
    EXPECT_EQ(*woken["Background_default"], 0);
}

TEST_F(UIHomeBackgroundsTest, WithoutDefaultNothingIsShownAndTheObjectKeepsItsChildren) {
    const Window summer{"01/07", "31/08"};
    Add("Summer", &summer);

    // 3 March lies outside July and August and no default was added, so nothing can be chosen. The
    // placeholder must then stay, so clearing the children depends on having a background to put
    // there.
    auto& home = Home({"Summer"}, 2026y / March / 3);

    EXPECT_EQ(home.Shown(), nullptr);
    EXPECT_EQ(ChildNames(home.Object()), std::vector<std::string>{"EditorPlaceholder"});
}

} // namespace
