/*
 * Builds a choice dialog from scene objects and checks how showing, choosing and cancelling change
 * its visibility, texts, buttons and fade-in. The fixture creates the parts hidden and registers
 * texts whose value is the key plus a language suffix, so "title" must appear as "title-en". Make
 * adds a popup that refers weakly to those parts; tests then call Show with up to two option
 * descriptors, click, and read the result from the objects themselves. A show takes effect at once
 * except for the window's alpha, which needs one engine tick.
 */
#include "core/popups/ChoicePopup.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "core/localization/LocalizationFixture.h"
#include "core/localization/LocalizedTextItem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Text.h"

namespace {

using Havlora::ELanguage;
using Havlora::LocalizedTextItem;
using TovixCore::ChoicePopup;
using Descriptor = ChoicePopup::PopupOptionDescriptor;

// Counts cancels, so a test sees that overlay clicks and default options reach an override.
class CountingPopup : public ChoicePopup {
public:
    using ChoicePopup::ChoicePopup;
    // Counts before it lets the base class hide the dialog, so a test can check the number of
    // cancels and the hidden state together.
    void Cancel() override {
        ++cancels;
        ChoicePopup::Cancel();
    }
    int cancels = 0;
};

// A dialog as the templates build it: an overlay and a hidden window holding a title, a
// description and two labelled option buttons.
struct ChoicePopupTest : test_support::LocalizationFixture {
    // The order of these members matters, as each is built from earlier ones: the window needs the
    // root, and a label sits on the object of its button, which must exist by then.
    engine::SceneObject& root = engine.CreateObject("Popup");
    engine::SceneObject& overlay = root.CreateChild("Overlay");
    engine::SceneObject& window = root.CreateChild("Window");
    LocalizedTextItem& title = Localized(window.CreateChild("Title"), "editor title");
    LocalizedTextItem& description = Localized(window.CreateChild("Description"), "editor body");
    engine::Button& firstButton = window.CreateChild("First").AddComponent<engine::Button>();
    LocalizedTextItem& firstLabel = Localized(firstButton.Object(), "first label");
    engine::Button& secondButton = window.CreateChild("Second").AddComponent<engine::Button>();
    LocalizedTextItem& secondLabel = Localized(secondButton.Object(), "second label");

    ChoicePopupTest() {
        StartManager(ELanguage::ENG);
        for (const char* id : {"title", "body", "ok", "no", "other"}) {
            // The values follow the order French, English, Chinese; with the manager started in
            // ENG the middle one is shown.
            AddText(id, {std::string(id) + "-fr", std::string(id) + "-en", std::string(id) + "-zh"});
        }
        // Both start inactive, so Shown() can only become true through a Show.
        overlay.SetActive(false);
        window.SetActive(false);
    }

    // Puts a Text and its localized item on the same object. The item writes there, which is why
    // TextOf reads the Text back and sees the starting text until a key is set.
    static LocalizedTextItem& Localized(engine::SceneObject& object, const std::string& text) {
        object.AddComponent<engine::Text>(text);
        return object.AddComponent<LocalizedTextItem>();
    }

    // Whether an overlay click closes the popup is settled here, at creation; a test that needs
    // the other setting has to make another popup.
    CountingPopup& Make(bool allowCloseOnModalClick) {
        TovixCore::Popup::Setup setup;
        setup.modalOverlay = overlay.Handle();
        setup.popupWindow = window.Handle();
        setup.allowCloseOnModalClick = allowCloseOnModalClick;
        setup.localizedTitle = title.WeakFromThis<LocalizedTextItem>();
        setup.localizedDescription = description.WeakFromThis<LocalizedTextItem>();
        auto option = [](engine::Button& button, LocalizedTextItem& label) {
            return std::make_unique<ChoicePopup::PopupOption>(button.WeakFromThis<engine::Button>(),
                                                              label.WeakFromThis<LocalizedTextItem>());
        };
        return root.AddComponent<CountingPopup>(setup, option(firstButton, firstLabel),
                                                option(secondButton, secondLabel));
    }

    static std::string TextOf(const LocalizedTextItem& item) {
        return item.Object().GetComponent<engine::Text>()->text;
    }
    // Not the opposite of Hidden(): with only one of the two objects active both are false, so a
    // half-open dialog fails either check.
    bool Shown() const { return overlay.ActiveSelf() && window.ActiveSelf(); }
    bool Hidden() const { return !overlay.ActiveSelf() && !window.ActiveSelf(); }
    void ClickOverlay() const {
        // The fixture puts no EventTrigger on the overlay. Where none is found the click does
        // nothing, which is a valid outcome for a popup that ignores its overlay.
        if (auto* trigger = overlay.GetComponent<engine::EventTrigger>()) {
            trigger->Raise(engine::EventTriggerType::PointerClick, {});
        }
    }
};

TEST_F(ChoicePopupTest, ShowFillsTheTextsAndRevealsTheWindowOnlyAfterTheFrameOfItsLayout) {
    auto& popup = Make(false);
    // The group is not created until the first Show asks for it.
    EXPECT_EQ(popup.WindowCanvasGroup(), nullptr);
    popup.Show("title", "body");
    EXPECT_TRUE(Shown());
    EXPECT_EQ(TextOf(title), "title-en");
    EXPECT_EQ(TextOf(description), "body-en");
    // No descriptor was given, so neither option has a button to offer.
    EXPECT_FALSE(firstButton.Object().ActiveSelf());
    EXPECT_FALSE(secondButton.Object().ActiveSelf());

    // What it shows reads back by its keys, for whoever watches the screen.
    EXPECT_TRUE(popup.IsShown());
    EXPECT_EQ(popup.TitleKey(), "title");
    EXPECT_EQ(popup.ContentKey(), "body");
    EXPECT_EQ(popup.PopupWindow(), &window);
    EXPECT_EQ(popup.ModalOverlay(), &overlay);

    // The group was added to the window and kept.
    engine::CanvasGroup* group = popup.WindowCanvasGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(&group->Object(), &window);
    // The window is active but transparent for this frame, so its layout can settle unseen; the
    // next tick sets alpha to 1.
    EXPECT_EQ(group->alpha, 0);
    engine.Tick(0.1f);
    EXPECT_EQ(group->alpha, 1);

    // Empty keys keep the texts there; the popup still shows and hides for its layout again.
    popup.Cancel();
    EXPECT_TRUE(Hidden());
    EXPECT_FALSE(popup.IsShown());
    popup.Show("", "");
    EXPECT_TRUE(Shown());
    EXPECT_EQ(TextOf(title), "title-en");
    EXPECT_EQ(TextOf(description), "body-en");
    // A second show reuses the group instead of adding another, and starts again from alpha 0.
    EXPECT_EQ(popup.WindowCanvasGroup(), group);
    EXPECT_EQ(group->alpha, 0);
    engine.Tick(0.1f);
    EXPECT_EQ(group->alpha, 1);
}

TEST_F(ChoicePopupTest, OptionsShowTheirLabelsAndOnlyTheDefaultCallbackCloses) {
    auto& popup = Make(false);
    int chosen = 0;
    const auto choose = [&chosen] { ++chosen; };

    // One option without a callback cancels; the second stays hidden.
    popup.Show("title", "body", Descriptor("ok", nullptr));
    EXPECT_TRUE(firstButton.Object().ActiveSelf());
    EXPECT_FALSE(secondButton.Object().ActiveSelf());
    EXPECT_EQ(TextOf(firstLabel), "ok-en");
    firstButton.Click();
    EXPECT_TRUE(Hidden());
    EXPECT_EQ(popup.cancels, 1);

    // An option of the caller's leaves the popup open.
    popup.Show("title", "body", Descriptor("", choose));
    EXPECT_EQ(TextOf(firstLabel), "ok-en"); // an empty label key keeps the label
    firstButton.Click();
    EXPECT_EQ(chosen, 1);
    EXPECT_TRUE(Shown());

    // Two options: the first is the caller's, the second cancels by default.
    popup.Show("title", "body", Descriptor("ok", choose), Descriptor("no", nullptr));
    EXPECT_TRUE(firstButton.Object().ActiveSelf());
    EXPECT_TRUE(secondButton.Object().ActiveSelf());
    EXPECT_EQ(TextOf(secondLabel), "no-en");
    // The popup was still open when it was shown again, so this click proves that options can be
    // changed without a cancel in between.
    firstButton.Click();
    EXPECT_EQ(chosen, 2);
    EXPECT_TRUE(Shown());
    secondButton.Click();
    EXPECT_TRUE(Hidden());
    // One cancel from the single default option and one from the second option; the two clicks on
    // the caller's callback added none.
    EXPECT_EQ(popup.cancels, 2);
}

TEST_F(ChoicePopupTest, ReusingThePopupLeavesEachButtonOneListener) {
    auto& popup = Make(false);
    firstButton.onClick.Add([] {}); // wired by the template; a show replaces it
    int first = 0;
    int second = 0;
    // Shows three times without closing. If a show added its listener instead of replacing the old
    // ones, the first button would hold four, the template's included, and the second three.
    for (int show = 0; show < 3; ++show) {
        popup.Show("title", "body", Descriptor("ok", [&first] { ++first; }),
                   Descriptor("no", [&second] { ++second; }));
    }
    EXPECT_EQ(firstButton.onClick.Count(), 1u);
    EXPECT_EQ(secondButton.onClick.Count(), 1u);
    firstButton.Click();
    secondButton.Click();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(ChoicePopupTest, TwoOptionsWithoutAFirstCallbackAreRefusedBeforeAnythingIsShown) {
    auto& popup = Make(false);
    int chosen = 0;
    // Sets up a known state to compare with: the texts of "title" and "ok", hidden again and
    // without a click.
    popup.Show("title", "body", Descriptor("ok", [&chosen] { ++chosen; }));
    popup.Cancel();

    try {
        // These keys differ from the ones shown before, so a text written ahead of the check would
        // read "other-en" below.
        popup.Show("other", "other", Descriptor("other", nullptr), Descriptor("no", nullptr));
        FAIL() << "a first option without a callback was accepted";
    } catch (const std::invalid_argument& error) {
        // The message has to name the missing field, which EXPECT_THROW could not check.
        EXPECT_NE(std::string(error.what()).find("OptionSelectedCallback"), std::string::npos);
    }
    EXPECT_TRUE(Hidden());
    EXPECT_EQ(TextOf(title), "title-en");
    EXPECT_EQ(TextOf(firstLabel), "ok-en");
    EXPECT_FALSE(secondButton.Object().ActiveSelf());
    // The options were left as they were.
    popup.Show("title", "body", Descriptor("ok", [&chosen] { ++chosen; }));
    firstButton.Click();
    // Only this click counts, as the first show was cancelled without one.
    EXPECT_EQ(chosen, 1);
}

TEST_F(ChoicePopupTest, TheOverlayCancelsOnlyWhenAllowedWhenThePopupIsCreated) {
    struct Case {
        bool allow;
        bool closes;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.allow);
        // Each pass adds a new popup to the same root, since the setting cannot be tried both ways
        // on one.
        auto& popup = Make(c.allow);
        popup.Show("title", "body");
        ClickOverlay();
        EXPECT_EQ(Hidden(), c.closes);
        EXPECT_EQ(popup.cancels, c.closes ? 1 : 0);
        // Destruction takes effect with the frame, so the tick makes sure that the old popup is
        // gone before the next one is added.
        engine.Destroy(popup);
        engine.Tick(0.1f);
    }
    // A popup destroyed before its overlay no longer answers its clicks.
    overlay.SetActive(true);
    window.SetActive(true);
    ClickOverlay();
    // A handler left behind by the first popup, which was allowed to close, would hide both
    // objects here.
    EXPECT_TRUE(Shown());
}

TEST_F(ChoicePopupTest, MissingPartsAreSkippedButAWindowIsRequired) {
    TovixCore::Popup::Setup bare;
    bare.popupWindow = window.Handle();
    // Neither option object is given, yet the popup can still be shown with two descriptors and
    // keeps their callbacks.
    auto& popup = root.AddComponent<ChoicePopup>(bare, nullptr, nullptr);
    int chosen = 0;
    popup.Show("title", "body", Descriptor("ok", [&chosen] { ++chosen; }), Descriptor("no", nullptr));
    EXPECT_TRUE(window.ActiveSelf());
    EXPECT_FALSE(overlay.ActiveSelf());
    EXPECT_EQ(TextOf(title), "editor title");
    // There is no button to click, so the option is triggered directly; it runs the same callback
    // a button would.
    popup.FirstOption().OnButtonClick();
    EXPECT_EQ(chosen, 1);
    popup.SecondOption().OnButtonClick();
    // The second option had no callback, so its default cancels and hides the window even without
    // an overlay.
    EXPECT_FALSE(window.ActiveSelf());

    EXPECT_THROW(root.AddComponent<ChoicePopup>(TovixCore::Popup::Setup{}, nullptr, nullptr),
                 std::invalid_argument);
}

TEST(PopupOptionDescriptorTest, ADefaultFillsOnlyAMissingCallbackInPlace) {
    int mine = 0;
    int fallback = 0;
    Descriptor own("ok", [&mine] { ++mine; });
    // The default is ignored because a callback is present, so this call raises mine and leaves
    // fallback at 0.
    own.WithDefaultCallback([&fallback] { ++fallback; }).OptionSelectedCallback();
    Descriptor none("ok", nullptr);
    Descriptor& same = none.WithDefaultCallback([&fallback] { ++fallback; });
    // The descriptor itself is changed and returned, not a copy, so the call below finds the
    // default in none.
    EXPECT_EQ(&same, &none);
    none.OptionSelectedCallback();
    EXPECT_EQ(mine, 1);
    EXPECT_EQ(fallback, 1);
}

} // namespace
