/*
 * Drives the event system with scripted pointer input and checks which elements are hit, which
 * react and where they lie on the screen. The fixture builds canvases and elements; Tap and Drag
 * put presses, moves and releases into the engine's input, and Tick lets the event system act on
 * them. Buttons made by ButtonAt log their object's name in a list that TakeClicks hands over and
 * empties, while triggers write to variables local to a test. Raycast, ScreenRect and
 * IsPointerOver are asked directly, with no tick. Without a bound screen one canvas unit is one
 * pixel, so taps use canvas positions.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

using engine::Vector2;

struct EventSystemTest : ::testing::Test {
    engine::SceneObject& Canvas(const std::string& name, int sortingOrder) {
        auto& canvas = engine.CreateObject(name);
        canvas.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
        canvas.AddComponent<engine::RectTransform>(Vector2{100, 100});
        return canvas;
    }
    // An element hung from its parent's bottom-left corner by its own bottom-left corner.
    static engine::SceneObject& Element(engine::SceneObject& parent, const std::string& name, Vector2 at,
                                        Vector2 size) {
        auto& object = parent.CreateChild(name);
        auto& rect = object.AddComponent<engine::RectTransform>(size);
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.anchoredPosition = at;
        // The image is what a pointer can hit: it is a raycast target unless a test switches that
        // off.
        object.AddComponent<engine::Image>();
        return object;
    }
    // A button that logs its clicks by its object's name.
    engine::SceneObject& ButtonAt(engine::SceneObject& parent, const std::string& name, Vector2 at,
                                  Vector2 size) {
        auto& object = Element(parent, name, at, size);
        // The name is captured by value, since the parameter is a reference that may be gone by
        // the time of a click.
        subscriptions.push_back(
            object.AddComponent<engine::Button>().onClick.Connect([this, name] { clicks.push_back(name); }));
        return object;
    }
    void Tap(Vector2 at) { Drag(at, at); }
    void Drag(Vector2 from, Vector2 to) {
        // One tick per step, so that the press, the move and the release are each seen in a frame
        // of their own.
        engine.GetInput().PressPointer(from);
        engine.Tick(0.1f);
        engine.GetInput().MovePointer(to);
        engine.Tick(0.1f);
        engine.GetInput().ReleasePointer(to);
        engine.Tick(0.1f);
    }
    std::vector<std::string> TakeClicks() { return std::exchange(clicks, {}); }

    // In this fixture a dot after the name means this member and a double colon the namespace: a
    // name before a double colon is looked up among namespaces and types only.
    engine::Engine engine;
    std::vector<std::string> clicks;
    // Destroyed first, as members go in reverse order, so the subscriptions are gone before the
    // log and the engine.
    std::vector<engine::Subscription> subscriptions;
};

TEST_F(EventSystemTest, ATapClicksTheTopmostButtonByCanvasOrderThenTreeOrder) {
    // Made first, but sorted above the other canvas.
    auto& high = Canvas("High", 1);
    ButtonAt(high, "HighLeft", {0, 0}, {50, 100});
    auto& low = Canvas("Low", 0);
    ButtonAt(low, "LowAll", {0, 0}, {100, 100});
    // Later siblings over earlier ones, children over their parents.
    auto& parent = ButtonAt(low, "LowParent", {50, 0}, {50, 50});
    ButtonAt(parent, "LowChild", {0, 0}, {25, 25});
    // An equal sorting order: the later root is on top.
    auto& later = Canvas("Later", 1);
    ButtonAt(later, "LaterTop", {0, 90}, {10, 10});

    // At (10, 50) the High canvas wins though it was made first; at (80, 80) it has nothing, so
    // the pointer falls through to Low.
    Tap({10, 50});
    Tap({80, 80});
    Tap({80, 40});
    // The child's position is counted from its parent at (50, 0), so it covers x 50 to 75 and y 0
    // to 25.
    Tap({55, 5});
    Tap({5, 95});
    EXPECT_EQ(TakeClicks(),
              (std::vector<std::string>{"HighLeft", "LowAll", "LowParent", "LowChild", "LaterTop"}));
    EXPECT_EQ(engine::EventSystem::Raycast(engine, {200, 50}), nullptr) << "off every canvas";
    EXPECT_EQ(engine::EventSystem::Raycast(engine, {10, 50}), engine.Find("HighLeft"));
}

TEST_F(EventSystemTest, AClickNeedsThePressAndTheReleaseOnOneControl) {
    auto& canvas = Canvas("Canvas", 0);
    ButtonAt(canvas, "Left", {0, 0}, {50, 100});
    auto& right = ButtonAt(canvas, "Right", {50, 0}, {50, 100});
    // Its label is hit first, and clicks the button it is on.
    auto& label = Element(right, "Label", {10, 10}, {20, 20});
    label.AddComponent<engine::Text>("Go");

    Drag({10, 10}, {60, 10});
    Drag({60, 10}, {10, 10});
    EXPECT_TRUE(TakeClicks().empty()) << "pressed on one, released on the other";
    // The pointer may travel far inside one button, here about 85 pixels, and still click, as
    // nothing in this test handles drags.
    Drag({10, 10}, {40, 90});
    // Pressed on the label and released on the button around it, then the other way round: both
    // ends lead to Right.
    Drag({65, 15}, {90, 90});
    Drag({90, 90}, {65, 15});
    EXPECT_EQ(TakeClicks(), (std::vector<std::string>{"Left", "Right", "Right"}));

    // A press and a release before one frame are a tap in it.
    engine.GetInput().PressPointer({20, 20});
    engine.GetInput().ReleasePointer({20, 20});
    engine.Tick(0.1f);
    EXPECT_EQ(TakeClicks(), (std::vector<std::string>{"Left"}));
}

TEST_F(EventSystemTest, GroupsAndRaycastTargetsDecideWhatIsHitAndWhatReacts) {
    auto& low = Canvas("Low", 0);
    ButtonAt(low, "Below", {0, 0}, {100, 100});
    auto& high = Canvas("High", 1);
    auto& glass = ButtonAt(high, "Glass", {0, 0}, {100, 100});

    auto& group = high.AddComponent<engine::CanvasGroup>();
    group.blocksRaycasts = false;
    Tap({50, 50});
    EXPECT_EQ(TakeClicks(), (std::vector<std::string>{"Below"})) << "a group that lets pointers through";

    group.blocksRaycasts = true;
    // The glass still takes the hit, so the button below it gets nothing either.
    group.interactable = false;
    Tap({50, 50});
    EXPECT_TRUE(TakeClicks().empty()) << "hit, but under a group that is not interactable";

    group.interactable = true;
    glass.GetComponent<engine::Image>()->raycastTarget = false;
    Tap({50, 50});
    EXPECT_EQ(TakeClicks(), (std::vector<std::string>{"Below"})) << "an image that is no raycast target";

    glass.GetComponent<engine::Image>()->raycastTarget = true;
    glass.SetActive(false);
    Tap({50, 50});
    // Shown again, so that only the switched-off canvas can let the next tap through.
    glass.SetActive(true);
    high.GetComponent<engine::Canvas>()->SetEnabled(false);
    Tap({50, 50});
    EXPECT_EQ(TakeClicks(), (std::vector<std::string>{"Below", "Below"})) << "hidden, then its canvas off";
}

TEST_F(EventSystemTest, TriggersHearDownUpAndClickAndTogglesAndFieldsReactToTaps) {
    auto& canvas = Canvas("Canvas", 0);
    auto& panel = Element(canvas, "Panel", {0, 0}, {50, 50});
    // The presses at (15, 15) land on this icon, which has no trigger; the panel hears them as its
    // parent.
    Element(panel, "Icon", {10, 10}, {10, 10});
    auto& trigger = panel.AddComponent<engine::EventTrigger>();
    std::vector<std::string> heard;
    for (auto [type, name] : {std::pair{engine::EventTriggerType::PointerDown, "down"},
                              std::pair{engine::EventTriggerType::PointerUp, "up"},
                              std::pair{engine::EventTriggerType::PointerClick, "click"}}) {
        // Copied into a string of its own, since before C++20 a lambda cannot capture a structured
        // binding.
        const std::string what = name;
        subscriptions.push_back(
            trigger.AddEntry(type).callback.Connect([&heard, what](const engine::PointerEventData& data) {
                heard.push_back(what + "@" + std::to_string(static_cast<int>(data.position.x)));
            }));
    }
    Tap({15, 15});
    // The release away from the panel still ends the press it began.
    Drag({15, 15}, {90, 90});
    // The second press has an up but no click, since its release at (90, 90) is off the panel.
    EXPECT_EQ(heard, (std::vector<std::string>{"down@15", "up@15", "click@15", "down@15", "up@90"}));

    auto& box = Element(canvas, "Box", {60, 0}, {20, 20});
    auto& toggle = box.AddComponent<engine::Toggle>();
    Tap({70, 10});
    EXPECT_TRUE(toggle.isOn);
    toggle.interactable = false;
    Tap({70, 10});
    // A tap that was taken would have turned it off again.
    EXPECT_TRUE(toggle.isOn) << "a toggle that takes no taps";

    auto& first = Element(canvas, "First", {0, 60}, {40, 20}).AddComponent<engine::InputField>();
    auto& second = Element(canvas, "Second", {50, 60}, {40, 20}).AddComponent<engine::InputField>();
    std::vector<std::string> ended;
    subscriptions.push_back(first.onEndEdit.Connect([&](const std::string& text) { ended.push_back(text); }));
    first.SetText("kept");
    Tap({10, 70});
    EXPECT_TRUE(first.isFocused);
    EXPECT_EQ(engine.GetEventSystem().FocusedField(), &first);
    Tap({60, 70});
    EXPECT_FALSE(first.isFocused) << "focusing another field ends the first one's edit";
    EXPECT_TRUE(second.isFocused);
    Tap({10, 70});
    // (95, 5) lies right of the box, which ends at x 80, and hits no element.
    Tap({95, 5});
    EXPECT_FALSE(first.isFocused) << "a press elsewhere ends the edit";
    EXPECT_EQ(engine.GetEventSystem().FocusedField(), nullptr);
    // One end for each time the first field lost its focus, with the text it held.
    EXPECT_EQ(ended, (std::vector<std::string>{"kept", "kept"}));
    second.interactable = false;
    Tap({60, 70});
    EXPECT_FALSE(second.isFocused);
}

TEST_F(EventSystemTest, AFailingListenerIsReportedAndTheOtherReactionsStillRun) {
    std::vector<std::string> reports;
    auto keep = engine.onReport.Connect([&](engine::Severity severity, const std::string& text) {
        if (severity == engine::Severity::Error) {
            reports.push_back(text);
        }
    });
    auto& canvas = Canvas("Canvas", 0);
    auto& object = ButtonAt(canvas, "Broken", {0, 0}, {100, 100});
    // A second listener beside the logging one from ButtonAt, so the button has one reaction that
    // works and one that throws.
    subscriptions.push_back(
        object.GetComponent<engine::Button>()->onClick.Connect([] { throw std::runtime_error("no sound"); }));
    auto& trigger = object.AddComponent<engine::EventTrigger>();
    int clicked = 0;
    subscriptions.push_back(trigger.AddEntry(engine::EventTriggerType::PointerClick)
                                .callback.Connect([&](const engine::PointerEventData&) { ++clicked; }));
    Tap({50, 50});
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(TakeClicks(), (std::vector<std::string>{"Broken"}));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("'Broken'"), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find("no sound"), std::string::npos) << reports[0];
}

TEST_F(EventSystemTest, ScreenRectsFollowTheCanvasStretchedOverTheBoundScreen) {
    auto& canvas = Canvas("Canvas", 0);
    auto& play = ButtonAt(canvas, "Play", {20, 10}, {40, 20});
    auto& turned = Element(canvas, "Turned", {60, 60}, {20, 10});
    turned.eulerAngles = {0, 0, 90};
    EXPECT_EQ(engine::EventSystem::ScreenRect(play), (engine::Rect{20, 10, 40, 20}))
        << "no screen: one unit a pixel";

    // A screen of twice the canvas's width and the same height.
    engine.Services().Bind(std::make_shared<engine::Screen>(200, 100));
    // The stretch is 2 across and 1 up, so x 20 becomes 40 and the width 40 becomes 80, while y
    // and height stay.
    EXPECT_EQ(engine::EventSystem::ScreenRect(play), (engine::Rect{40, 10, 80, 20}));
    // Turned about its bottom-left corner at (60, 60), the 20 x 10 element spans x 50 to 60 and y
    // 60 to 80 on the canvas; doubled across, that is 100 to 120.
    const engine::Rect bounds = engine::EventSystem::ScreenRect(turned);
    EXPECT_NEAR(bounds.x, 100, 1e-3);
    EXPECT_NEAR(bounds.y, 60, 1e-3);
    EXPECT_NEAR(bounds.width, 20, 1e-3) << "turned: its height across";
    EXPECT_NEAR(bounds.height, 20, 1e-3);
    EXPECT_EQ(engine::EventSystem::ScreenRect(canvas), (engine::Rect{0, 0, 200, 100}));

    // Tapping a control by name at its centre, as the desktop runner does.
    const engine::Rect at = engine::EventSystem::ScreenRect(*engine.Find("Play"));
    Tap({at.x + at.width / 2, at.y + at.height / 2});
    EXPECT_EQ(TakeClicks(), (std::vector<std::string>{"Play"}));
    // Pixel (35, 15) is canvas point (17.5, 15), just left of the button's edge at 20.
    Tap({35, 15});
    EXPECT_TRUE(TakeClicks().empty()) << "where the button lies in canvas units is not where it shows";

    engine::SceneObject& loose = engine.CreateObject("Loose");
    loose.AddComponent<engine::RectTransform>(Vector2{10, 10});
    EXPECT_EQ(engine::EventSystem::ScreenRect(loose), engine::Rect{}) << "under no canvas";
    play.SetActive(false);
    EXPECT_EQ(engine::EventSystem::ScreenRect(play), engine::Rect{}) << "hidden";
}

} // namespace

// A button that keeps the pointer data of the clicks it is handed.
class RecordingButton : public engine::Button {
public:
    // Does not call the base method, so the click is only recorded, with the pointer data as it
    // was handed over.
    void OnPointerClick(const engine::PointerEventData& eventData) override { seen.push_back(eventData); }
    std::vector<engine::PointerEventData> seen;
};

TEST_F(EventSystemTest, ADragPastTheThresholdBeginsOnTheDragHandlerAndCancelsAnotherObjectsClick) {
    auto& canvas = Canvas("Canvas", 0);
    auto& map = Element(canvas, "Map", {0, 0}, {100, 100});
    // The island has no drag handler of its own, so a drag begun on it goes to the map, its
    // parent.
    ButtonAt(map, "Island", {0, 0}, {50, 50});
    auto& trigger = map.AddComponent<engine::EventTrigger>();
    std::vector<std::string> heard;
    for (auto [type, name] : {std::pair{engine::EventTriggerType::BeginDrag, "begin"},
                              std::pair{engine::EventTriggerType::Drag, "drag"},
                              std::pair{engine::EventTriggerType::EndDrag, "end"}}) {
        const std::string what = name;
        subscriptions.push_back(
            trigger.AddEntry(type).callback.Connect([&heard, what](const engine::PointerEventData& data) {
                // The suffix shows up if an event arrives with dragging unset, the end included;
                // the expected list has none.
                heard.push_back(what + "@" + std::to_string(static_cast<int>(data.position.x)) +
                                (data.dragging ? "" : " not dragging"));
            }));
    }
    // Exactly the threshold away is no drag yet.
    Drag({10, 10}, {10 + engine::EventSystem::DragThreshold, 10});
    // The distance has to be greater than the threshold, and the release is still on the island,
    // so it counts as a click.
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(TakeClicks(), std::vector<std::string>{"Island"});

    engine.GetInput().PressPointer({10, 10});
    engine.Tick(0.1f);
    // 15 pixels are past the threshold: begin and the first drag both come in this frame, at the
    // same position.
    engine.GetInput().MovePointer({25, 10});
    engine.Tick(0.1f);
    EXPECT_TRUE(engine.GetEventSystem().Dragging());
    engine.Tick(0.1f); // held still: no further drag
    engine.GetInput().MovePointer({30, 10});
    engine.Tick(0.1f);
    // Released where the last move ended, so no further drag is heard before the end. The pointer
    // is still over the island, which would have been clicked had no drag begun.
    engine.GetInput().ReleasePointer({30, 10});
    engine.Tick(0.1f);
    EXPECT_FALSE(engine.GetEventSystem().Dragging());
    EXPECT_EQ(heard, (std::vector<std::string>{"begin@25", "drag@25", "drag@30", "end@30"}));
    EXPECT_TRUE(TakeClicks().empty()) << "the map's drag took the press from the island";
}

TEST_F(EventSystemTest, AButtonThatIsItsOwnDragHandlerIsHandedClicksMarkedAsDragging) {
    auto& canvas = Canvas("Canvas", 0);
    auto& object = Element(canvas, "Island", {0, 0}, {50, 50});
    auto& button = object.AddComponent<RecordingButton>();
    // An entry for Drag makes the object its own drag handler; the callback has nothing to do.
    subscriptions.push_back(object.AddComponent<engine::EventTrigger>()
                                .AddEntry(engine::EventTriggerType::Drag)
                                .callback.Connect([](const engine::PointerEventData&) {}));
    // 3 pixels stay a plain click and 35 become a drag, both released on the same button. The
    // click comes either way, and the dragging flag is what tells them apart.
    Drag({5, 5}, {8, 5});
    Drag({5, 5}, {40, 5});
    ASSERT_EQ(button.seen.size(), 2u);
    EXPECT_FALSE(button.seen[0].dragging);
    EXPECT_EQ(button.seen[0].position, (Vector2{8, 5}));
    EXPECT_EQ(button.seen[0].pressPosition, (Vector2{5, 5}));
    EXPECT_TRUE(button.seen[1].dragging);
}

TEST_F(EventSystemTest, IsPointerOverTestsThePointerAgainstTheElementsOwnRectangle) {
    auto& canvas = Canvas("Canvas", 0);
    auto& popup = Element(canvas, "Popup", {20, 20}, {30, 10});
    // Painted over the popup: the test is about the rectangle, not what is on top.
    Element(canvas, "Cover", {0, 0}, {100, 100});
    struct Case {
        Vector2 pointer;
        bool over;
    };
    // The popup covers x 20 to 50 and y 20 to 30, its left and bottom edges included and its right
    // and top edges not.
    for (const Case& c : {Case{{20, 20}, true}, Case{{49, 29}, true}, Case{{50, 25}, false},
                          Case{{19, 25}, false}, Case{{30, 30}, false}}) {
        engine.GetInput().MovePointer(c.pointer);
        EXPECT_EQ(engine::EventSystem::IsPointerOver(engine, popup), c.over)
            << c.pointer.x << "," << c.pointer.y;
    }
    engine.GetInput().MovePointer({25, 25});
    // The pointer is inside the rectangle now, so a false answer can only come from the popup
    // being hidden.
    popup.SetActive(false);
    EXPECT_FALSE(engine::EventSystem::IsPointerOver(engine, popup));
}
