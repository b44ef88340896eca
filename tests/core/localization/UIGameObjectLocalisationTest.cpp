/*
 * Checks a component that shows one of two scene objects, one for French and one for English, and
 * hides the other. It applies the current language as soon as it is added, so the manager must be
 * running first, and follows changes until it is destroyed. It refers to the objects through
 * handles, so either may be destroyed before it.
 */
#include "core/localization/UIGameObjectLocalisation.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "LocalizationFixture.h"

namespace {

using Havlora::ELanguage;
using TovixHavlora::UIGameObjectLocalisation;

struct UIGameObjectLocalisationTest : test_support::LocalizationFixture {
    engine::SceneObject& fr = engine.CreateObject("FR");
    engine::SceneObject& eng = engine.CreateObject("ENG");
    engine::SceneObject& holder = engine.CreateObject("Holder");

    // Tests call this after StartManager, except where the failure without a manager is the point.
    UIGameObjectLocalisation& Make() {
        return holder.AddComponent<UIGameObjectLocalisation>(fr.Handle(), eng.Handle());
    }
    // Looks at each object's own active flag, not at the state of its parents.
    void ExpectShown(bool frShown, bool engShown) const {
        EXPECT_EQ(fr.ActiveSelf(), frShown);
        EXPECT_EQ(eng.ActiveSelf(), engShown);
    }
};

TEST_F(UIGameObjectLocalisationTest, TheObjectOfTheLanguageIsShownAndOtherLanguagesLeaveBothAsTheyAre) {
    StartManager(ELanguage::FRA);
    auto& switcher = Make();
    ExpectShown(true, false);
    EXPECT_EQ(switcher.ListGameObject().size(), 2u);

    SetLanguage(ELanguage::ENG);
    ExpectShown(false, true);
    // SPA matches neither object, so the English one from the previous change remains visible.
    SetLanguage(ELanguage::SPA);
    ExpectShown(false, true);

    switcher.SetEnabled(false); // still follows
    SetLanguage(ELanguage::FRA);
    ExpectShown(true, false);

    // Hiding the French object by hand makes the effect of enabling visible; without it both flags
    // would already be right and the check would prove nothing.
    fr.SetActive(false);
    switcher.SetEnabled(true); // and applies again when enabled
    ExpectShown(true, false);

    engine.Destroy(switcher);
    engine.Tick(0.1f);
    SetLanguage(ELanguage::ENG);
    ExpectShown(true, false);
}

TEST_F(UIGameObjectLocalisationTest, ADestroyedObjectIsSkippedAndAManagerIsNeeded) {
    EXPECT_THROW(Make(), std::logic_error);

    StartManager(ELanguage::FRA);
    engine::SceneObject& other = engine.CreateObject("Other");
    other.AddComponent<UIGameObjectLocalisation>(fr.Handle(), eng.Handle());
    // The English object was hidden when the component was added under FRA. That it becomes active
    // later shows that the dead French handle is skipped without stopping the work on the other
    // object.
    engine.Destroy(fr);
    engine.Tick(0.1f);
    SetLanguage(ELanguage::ENG);
    EXPECT_TRUE(eng.ActiveSelf());
}

} // namespace
