/*
 * Drives the list of found toothbrushes through the real device handler: a find raised by the rig
 * is stored by the handler, whose scan update makes the list rebuild its buttons from all stored
 * results. The first build waits for the first frame, so the tests tick once after making the
 * list. Expected positions are worked out from the template's height and the screen's width. The
 * list holds its buttons by weak handles, and a replaced button lives on until the end of the
 * frame. Clicks go the other way, from a button through the handler to the phone.
 */
#include "bridge/device/panels/GenerateUlvoButtons.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "PanelRig.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace Havlora;
using panel_test::PanelRig;

// A button with the default look but its own height, to tell the template's height apart.
engine::SceneObject& TallButton(engine::SceneObject& parent) {
    engine::SceneObject& button = ToothbrushButton::Build(parent);
    button.GetComponent<engine::RectTransform>()->sizeDelta = {100, 80};
    return button;
}

struct ButtonList : ::testing::Test, PanelRig {
    GenerateUlvoButtons& MakeList(ButtonTemplate buttonTemplate = TallButton) {
        // The engine owns the component and the fixture keeps only a plain pointer. When the
        // constructor throws, nothing is assigned and the pointer stays as it was.
        list =
            &engine.CreateObject("Toothbrushes").AddComponent<GenerateUlvoButtons>(std::move(buttonTemplate));
        return *list;
    }

    // Each live button as "label @ x,y w x h".
    std::vector<std::string> Buttons() const {
        std::vector<std::string> lines;
        // The handles are weak, so a button destroyed behind the list's back would show up as
        // "gone" instead of being skipped. Positions and sizes are cut to whole numbers.
        for (const auto& handle : list->Elements()) {
            auto button = handle.lock();
            if (button == nullptr) {
                lines.push_back("gone");
                continue;
            }
            auto* rect = button->GetComponent<engine::RectTransform>();
            lines.push_back(button->GetComponentInChildren<engine::Text>()->text + " @ " +
                            std::to_string(static_cast<int>(rect->anchoredPosition.x)) + "," +
                            std::to_string(static_cast<int>(rect->anchoredPosition.y)) + " " +
                            std::to_string(static_cast<int>(rect->Width())) + "x" +
                            std::to_string(static_cast<int>(rect->Height())));
        }
        return lines;
    }

    // Needs a valid index and a live button: at() throws past the end, but an expired handle would
    // be dereferenced as null.
    engine::SceneObject& Button(std::size_t index) const { return *list->Elements().at(index).lock(); }

    GenerateUlvoButtons* list = nullptr;
};

TEST_F(ButtonList, ListsWhatTheHandlerFoundBeforeFromTheTopDown) {
    // These are raised before the list exists, so it can learn of them only from what the handler
    // has stored.
    Found("Ulvo Red", "C4:01");
    Found("Ulvo Blue", "C4:02");
    Found("Ulvo Green", "C4:03");
    MakeList();
    EXPECT_TRUE(list->Elements().empty()); // the list is made on the first frame
    engine.Tick(0.1f);

    // Hung from the top centre, 35 apart, as wide as the screen less 400: -35 - h/2, then
    // h + 35 further down each time.
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"Ulvo Red\n( C4:01 )  @ 0,-75 880x80",
                                                   "Ulvo Blue\n( C4:02 )  @ 0,-190 880x80",
                                                   "Ulvo Green\n( C4:03 )  @ 0,-305 880x80"}));
    // Both anchors at the middle of the top edge make the position an offset from there, which is
    // why y is negative and x is 0 for a centred button.
    auto* rect = Button(2).GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect->anchorMin, (engine::Vector2{0.5f, 1}));
    EXPECT_EQ(rect->anchorMax, (engine::Vector2{0.5f, 1}));
    EXPECT_EQ(Button(0).Parent(), &list->Object());
}

TEST_F(ButtonList, RebuildsTheWholeListOnEveryScanUpdateDuplicatesIncluded) {
    // The default template is used here, 120 high where the tall one is 80, so the positions
    // differ from those of the test above.
    MakeList(ToothbrushButton::Build);
    engine.Tick(0.1f);
    EXPECT_TRUE(list->Elements().empty());

    Found("Ulvo Red", "C4:01");
    engine.Tick(0.1f);
    engine::ObjectHandle first = list->Elements().at(0);

    // The resize alone moves nothing; the new width is read at the next rebuild, 1100 - 400 = 700.
    screen->SetSize(1100, 600);
    Found("Ulvo Blue", "C4:02");
    Found("Ulvo Red", "C4:01");
    // The old buttons go at the end of the frame, the new ones take the screen's new width.
    EXPECT_FALSE(first.expired());
    engine.Tick(0.1f);
    EXPECT_TRUE(first.expired());
    // The first centre lies at -35 - 120/2 = -95 and each further one 120 + 35 = 155 lower, at
    // -250 and -405. Ulvo Red was found twice and is listed twice, since the list does not merge
    // equal addresses.
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"Ulvo Red\n( C4:01 )  @ 0,-95 700x120",
                                                   "Ulvo Blue\n( C4:02 )  @ 0,-250 700x120",
                                                   "Ulvo Red\n( C4:01 )  @ 0,-405 700x120"}));
    // Three rebuilds made 1, 2 and 3 buttons; only the last three are still children after the
    // frame.
    EXPECT_EQ(list->Object().Children().size(), 3u);

    // Clearing empties the handle list at once, while the button objects leave the hierarchy with
    // the next tick.
    list->ClearList();
    EXPECT_TRUE(list->Elements().empty());
    engine.Tick(0.1f);
    EXPECT_TRUE(list->Object().Children().empty());
}

TEST_F(ButtonList, AClickAsksTheHandlerToConnectThatToothbrush) {
    Found("Ulvo Red", "C4:01");
    Found("Ulvo Blue", "C4:02");
    MakeList();
    engine.Tick(0.1f);

    ASSERT_TRUE(Button(1).GetComponent<engine::Button>()->Click());
    EXPECT_EQ(handler->CurrentConnection().Result, (ToothbrushResult{"Ulvo Blue", "C4:02"}));
    // The click only asks for a connection. WasConnect stays false because no connection state has
    // come back.
    EXPECT_FALSE(handler->CurrentConnection().WasConnect);
#if !TOVIX_DESKTOP_NATIVE
    EXPECT_EQ(PhoneCalls("ConnectToothbrush"), std::vector<std::string>{"ConnectToothbrush Ulvo Blue C4:02"});
#endif

    // Once the handler is gone a click has nobody to ask: it is logged and nothing else.
    engine.Destroy(handler->Object());
    engine.Tick(0.1f);
    ASSERT_TRUE(Button(0).GetComponent<engine::Button>()->Click());
    // The click itself still succeeds, and the message names the address of the button clicked,
    // here the first one.
    EXPECT_EQ(console.Errors(),
              std::vector<std::string>{"GenerateUlvoButtons: no toothbrush device handler to connect C4:01"});
}

TEST_F(ButtonList, FollowsScanUpdatesOnlyWhileEnabled) {
    MakeList();
    engine.Tick(0.1f);
    list->SetEnabled(false);
    Found("Ulvo Red", "C4:01");
    EXPECT_TRUE(list->Elements().empty());

    list->SetEnabled(true);
    Found("Ulvo Blue", "C4:02");
    // Red was missed while the list was disabled, but the handler stored it. The next update
    // rebuilds from all stored results, which gives two buttons and not one.
    EXPECT_EQ(list->Elements().size(), 2u);

    // A destroyed list is never called again.
    const auto listeners = UlvoDeviceHandler::OnUlvoScanUpdate.Count();
    engine.Destroy(list->Object());
    engine.Tick(0.1f);
    // The event is static and outlives the list, so a listener left behind would be called on a
    // destroyed object by the next find.
    EXPECT_EQ(UlvoDeviceHandler::OnUlvoScanUpdate.Count(), listeners - 1);
    Found("Ulvo Green", "C4:03");
}

TEST_F(ButtonList, WaitsForTheScreenLoggingItsAbsenceOnce) {
    // The screen is taken away before the list is made, so both the first-frame build and the
    // rebuild for Ulvo Blue run without one. Only the first of them logs.
    engine.Services().Unbind<engine::Screen>();
    Found("Ulvo Red", "C4:01");
    MakeList();
    engine.Tick(0.1f);
    EXPECT_NO_THROW(Found("Ulvo Blue", "C4:02"));
    EXPECT_TRUE(list->Elements().empty());
    EXPECT_EQ(console.Errors(),
              std::vector<std::string>{"GenerateUlvoButtons: no screen to size the toothbrush list by"});

    engine.Services().Bind<engine::Screen>(screen);
    Found("Ulvo Green", "C4:03");
    // No retry is needed for the finds made without a screen: the first rebuild that has one shows
    // all three.
    EXPECT_EQ(list->Elements().size(), 3u);
    EXPECT_EQ(console.Errors().size(), 1u);
}

TEST_F(ButtonList, RefusesAMissingTemplateAndATemplateWithoutAButton) {
    EXPECT_THROW(MakeList(ButtonTemplate{}), std::invalid_argument);
    // A template without a button passes the constructor, and the frame with no results never
    // calls it. The fault appears with the first find, and the exception travels through the
    // events back to whoever raised it.
    MakeList([](engine::SceneObject& parent) -> engine::SceneObject& { return parent.CreateChild("Bare"); });
    engine.Tick(0.1f);
    EXPECT_THROW(Found("Ulvo Red", "C4:01"), std::logic_error);
}

} // namespace
