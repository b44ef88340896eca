// The one-time tab highlight asked for by a setting.

#include "app/home/highlightItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/SceneObject.h"

namespace {

using TovixApp::highlightItem;

constexpr float frame = 1.0f / 60;

std::shared_ptr<const engine::AnimatorController> TabAnimation() {
    auto controller = std::make_shared<engine::AnimatorController>();
    // The parameter has to be declared under the name the highlight sets and the tests read. The
    // idle state only gives the animator something to play.
    controller->parameters.push_back({"highlight", engine::AnimatorParameterType::Bool});
    controller->states.push_back({"idle", engine::AnimationClip{"idle", 1.0f, true, {}}});
    return controller;
}

class highlightItemTest : public ::testing::Test {
protected:
    // A highlight of type "shop" over two tabs (or none) and an effect, placed on a hidden object
    // then shown, or placed on a shown one.
    highlightItem& Highlight(bool withTabs, bool shown = false) {
        auto& object = engine.CreateObject("Tabs");
        object.SetActive(shown);
        // Three forms are possible, no list, an empty one and a filled one. The tests use the
        // first and the last: no list makes the effect carry the highlight.
        std::optional<std::vector<engine::ComponentHandle<engine::Animator>>> tabs;
        if (withTabs) {
            tabs.emplace();
            for (const char* name : {"Masks", "Backgrounds"}) {
                auto& tab = object.CreateChild(name).AddComponent<engine::Animator>(TabAnimation());
                tabs->push_back(tab.WeakFromThis<engine::Animator>());
            }
        }
        effect = &object.CreateChild("Effect");
        auto& highlight = highlightItem::Place(object, "shop", std::move(tabs), effect->Handle());
        // Does nothing for an object already shown, so a test can have the highlight placed either
        // before the object is first enabled or while it is active.
        object.SetActive(true);
        engine.Tick(frame);
        return highlight;
    }

    // Only for a highlight made with tabs, since the list is read without a check. The order is
    // that of creation, masks then backgrounds.
    std::vector<bool> Lit(const highlightItem& highlight) const {
        std::vector<bool> lit;
        for (const auto& tab : *highlight.tabAnim) {
            lit.push_back(tab.lock()->GetBool("highlight"));
        }
        return lit;
    }

    // The request is looked at on enabling, so hiding and showing the object gives it a second
    // chance to light.
    static void Reenable(highlightItem& highlight) {
        highlight.Object().SetActive(false);
        highlight.Object().SetActive(true);
    }

    engine::Engine engine;
    engine::SceneObject* effect = nullptr;
};

TEST_F(highlightItemTest, TheTabsLightOnceWhenAskedAndTheRequestIsCleared) {
    engine.Settings().SetInt("highlight_shop", 1);
    auto& highlight = Highlight(true, true);
    EXPECT_EQ(Lit(highlight), (std::vector<bool>{true, true}));
    EXPECT_FALSE(effect->ActiveSelf()) << "the tabs carry the highlight";
    // The key is set to 0 and not deleted: a deleted one would answer -1 here.
    EXPECT_EQ(engine.Settings().GetInt("highlight_shop", -1), 0);

    highlight.animOff();
    EXPECT_EQ(Lit(highlight), (std::vector<bool>{false, false}));
    Reenable(highlight);
    // The first enabling left the request at 0, so this one finds nothing to show.
    EXPECT_EQ(Lit(highlight), (std::vector<bool>{false, false})) << "shown once";
}

TEST_F(highlightItemTest, WithoutTabsTheEffectShowsOnceAndIsHiddenOnTheNextEnabling) {
    engine.Settings().SetInt("highlight_shop", 1);
    auto& highlight = Highlight(false, true);
    EXPECT_TRUE(effect->ActiveSelf());
    EXPECT_EQ(engine.Settings().GetInt("highlight_shop", -1), 0);
    highlight.animOff();
    Reenable(highlight);
    // With the request used up, enabling hides the effect instead of leaving it as the first
    // showing left it.
    EXPECT_FALSE(effect->ActiveSelf());
}

TEST_F(highlightItemTest, AnyOtherValueLightsNothingAndStays) {
    // Only 1 is a request. Zero is what a used request leaves behind, while 2 and -1 show that the
    // test is not simply for a value other than zero.
    for (int value : {0, 2, -1}) {
        SCOPED_TRACE(value);
        engine.Settings().SetInt("highlight_shop", value);
        auto& highlight = Highlight(true);
        EXPECT_EQ(Lit(highlight), (std::vector<bool>{false, false}));
        EXPECT_FALSE(effect->ActiveSelf());
        // The default is -9 because -1 is one of the values tried, and a deleted key would
        // otherwise pass for it.
        EXPECT_EQ(engine.Settings().GetInt("highlight_shop", -9), value);
        // Removed with a frame to carry it out, so that the next value meets only its own
        // highlight.
        engine.Destroy(highlight.Object());
        engine.Tick(frame);
    }
    engine.Settings().SetInt("highlight_other", 1);
    auto& highlight = Highlight(true);
    EXPECT_EQ(Lit(highlight), (std::vector<bool>{false, false})) << "another type's request";
    // The request must still be there for the highlight of its own type.
    EXPECT_EQ(engine.Settings().GetInt("highlight_other"), 1);
}

} // namespace
