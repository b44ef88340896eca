/*
 * Checks a button that depends on whether the current profile's save holds an unlocked mask. Hold
 * chooses the profile state, Save writes the save, and PlaceMasksButton shows the component with
 * both of its click events recorded for Take. The button state is settled from one read of the
 * save per showing, while a click reads it again, so the tests check the two separately.
 */
#include "app/home/UIBehaviorByUnlockedMasks.h"

#include <gtest/gtest.h>

#include <string>

#include "ConditionsFixture.h"

namespace conditions_test {
namespace {

using TovixApp::UIBehaviorByUnlockedMasks;

class UIBehaviorByUnlockedMasksTest : public ConditionsTest {
protected:
    UIBehaviorByUnlockedMasks& PlaceMasksButton(bool disableWithoutSave) {
        auto& object = engine.CreateObject("Masks");
        // Kept inactive while the button, flag and listeners are added, so the component is
        // enabled with its setup complete.
        object.SetActive(false);
        button = &object.AddComponent<engine::Button>();
        auto& masks = object.AddComponent<UIBehaviorByUnlockedMasks>();
        masks.DisableWithoutSave = disableWithoutSave;
        Hear(masks.OnClickWithSaveData, "with save");
        Hear(masks.OnClickWithoutSaveData, "without save");
        object.SetActive(true);
        return masks;
    }
};

TEST_F(UIBehaviorByUnlockedMasksTest, TheButtonFollowsTheMasksOfTheSaveWhileAProfileIsCurrent) {
    struct Case {
        Held held;
        bool levelMask;
        bool shopMask;
        bool disableWithoutSave;
        bool interactable;
        Lines clicked;
    };
    // One mask is enough, from a level or from the shop. With none, the click still raises the
    // event for no save, and DisableWithoutSave decides whether the button is also turned off.
    const Case cases[] = {
        {Held::Remote, false, false, true, false, {"without save"}},
        {Held::Remote, false, false, false, true, {"without save"}},
        {Held::Remote, true, false, true, true, {"with save"}},
        {Held::Local, false, true, true, true, {"with save"}},
        {Held::Local, true, true, true, true, {"with save"}},
        // No profile: the button is left as it was and a click does nothing.
        {Held::None, false, false, true, true, {}},
        {Held::NoAccount, true, false, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Describe(c.held)) + (c.levelMask ? " world mask" : "") +
                     (c.shopMask ? " shop mask" : "") + (c.disableWithoutSave ? " disabling" : ""));
        Hold(c.held);
        Save(0, c.levelMask, c.shopMask);
        auto& masks = PlaceMasksButton(c.disableWithoutSave);
        engine.Tick(0.1f);
        EXPECT_EQ(button->interactable, c.interactable);
        // initData tells whether the save was read for this showing, which needs a current remote
        // or local profile.
        EXPECT_EQ(masks.initData, c.held == Held::Remote || c.held == Held::Local);
        // Turned on by hand, so that the click's event can be checked even in the case where the
        // component disabled the button.
        button->interactable = true;
        button->Click();
        EXPECT_EQ(Take(), c.clicked);
        engine.Destroy(masks.Object());
        engine.Tick(0.1f);
    }
}

TEST_F(UIBehaviorByUnlockedMasksTest, TheSaveIsReadOncePerShowingButEachClickReadsItAfresh) {
    Hold(Held::Local);
    Save(0);
    auto& masks = PlaceMasksButton(true);
    engine.Tick(0.1f);
    EXPECT_FALSE(button->interactable);

    Save(0, true); // a mask won while the panel is shown
    engine.Run(3, 0.1f);
    // Three more frames pass with the mask already saved, yet the button keeps the state settled
    // at the first read.
    EXPECT_FALSE(button->interactable) << "the save read at the showing stands";
    button->interactable = true;
    button->Click();
    EXPECT_EQ(Take(), (Lines{"with save"}));

    masks.Object().SetActive(false);
    masks.Object().SetActive(true);
    engine.Tick(0.1f);
    EXPECT_TRUE(button->interactable) << "shown again, the save is read again";
    button->Click();
    EXPECT_EQ(Take(), (Lines{"with save"})) << "one listener, however often it was shown";
}

TEST_F(UIBehaviorByUnlockedMasksTest, TheSaveIsReadOnTheFirstFrameWithAProfile) {
    auto& masks = PlaceMasksButton(true);
    engine.Run(2, 0.1f);
    // With no profile the component keeps waiting instead of settling on an empty save, so a
    // profile that arrives later is still taken into account.
    EXPECT_FALSE(masks.initData);
    EXPECT_TRUE(button->interactable) << "left as it was";
    Hold(Held::Remote);
    Save(0);
    engine.Tick(0.1f);
    EXPECT_TRUE(masks.initData);
    EXPECT_FALSE(button->interactable);
}

TEST_F(UIBehaviorByUnlockedMasksTest, WithoutAButtonTheLookupLogsTheMissingComponent) {
    Hold(Held::Local);
    Place<UIBehaviorByUnlockedMasks>("Bare", false);
    engine.Tick(0.1f);
    // The whole error list is compared, so the lookup must log this line once and nothing else may
    // be logged.
    EXPECT_EQ(log.Errors(), (Lines{"Bare is trying to access a null component of type Button"}));
}

} // namespace
} // namespace conditions_test
