/*
 * Each test builds a small tree of scene objects with a popup on its root, drives it by engine
 * ticks and by messages sent by method name, as an animation event would, and then reads the tree
 * back. The popup fills its lists of sprites and rectangles on the first tick, so tests of
 * opacity, scale or pausing tick once before they expect an effect. Removal also waits for a tick.
 */
#include "game/popups/Popup.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"

namespace {

using TovixHavlora::EPopupID;
using TovixHavlora::Popup;

// A popup with a sprite and a rectangle on its root and on a grandchild, and one inactive child
// sprite.
class PopupTest : public ::testing::Test {
protected:
    PopupTest() {
        root.AddComponent<engine::SpriteRenderer>().color = {0.2f, 0.4f, 0.6f, 1};
        root.AddComponent<engine::RectTransform>();
        auto& child = root.CreateChild("Child");
        auto& grandchild = child.CreateChild("Grandchild");
        grandchild.AddComponent<engine::SpriteRenderer>().color = {1, 0, 0, 1};
        grandchild.AddComponent<engine::RectTransform>();
        hidden.SetActive(false);
        hidden.AddComponent<engine::SpriteRenderer>();
        popup.SetID(EPopupID::Good);
        popup.Scale = 2;
    }

    std::vector<engine::SpriteRenderer*> Sprites() const {
        return root.GetComponentsInChildren<engine::SpriteRenderer>(true);
    }

    // Declaration order matters: the root is made by the engine, and the hidden child and the
    // popup are made on the root. The constructor body then adds the sprites and rectangles after
    // the popup, which works because the popup gathers them at its first tick.
    engine::Engine engine;
    engine::SceneObject& root = engine.CreateObject("Popup");
    engine::SceneObject& hidden = root.CreateChild("Hidden");
    Popup& popup = root.AddComponent<Popup>();
};

TEST_F(PopupTest, StartGathersEverySpriteAndRectangleBelowIt) {
    EXPECT_TRUE(popup.Sprites().empty());
    engine.Tick(0.1f);
    // The three sprites are those of the root, the grandchild and the inactive child, so inactive
    // objects are gathered too. The middle child carries neither component.
    EXPECT_EQ(popup.Sprites().size(), 3u);
    EXPECT_EQ(popup.Transforms().size(), 2u);
    EXPECT_EQ(popup.ID(), EPopupID::Good);
}

TEST_F(PopupTest, AnimationEventsSetOpacityAndCompoundTheScale) {
    engine.Tick(0.1f);
    ASSERT_TRUE(root.SendMessage("SetOpacity", "0.25"));
    const auto sprites = Sprites();
    EXPECT_EQ(sprites[0]->color, (engine::Color{0.2f, 0.4f, 0.6f, 0.25f}));
    for (const auto* sprite : sprites) {
        EXPECT_FLOAT_EQ(sprite->color.a, 0.25f);
    }
    EXPECT_EQ(sprites[1]->color.r, 1.0f);

    ASSERT_TRUE(root.SendMessage("SetScale", ""));
    // The second call multiplies again: with Scale 2 the local scale goes from 1 to 2 by the
    // message, then to 4 here.
    popup.SetScale();
    EXPECT_EQ(root.localScale, (engine::Vector3{4, 4, 4}));
    EXPECT_EQ(root.FindChild("Child")->FindChild("Grandchild")->localScale, (engine::Vector3{4, 4, 4}));
    EXPECT_EQ(root.FindChild("Child")->localScale, (engine::Vector3{1, 1, 1})); // no rectangle
}

TEST_F(PopupTest, PauseTogglesOnlyTheSpritesAndOnlyOnceStarted) {
    // Before the first tick the popup's sprite list is still empty, so this call finds nothing to
    // disable.
    popup.Pause(true);
    for (const auto* sprite : Sprites()) {
        EXPECT_TRUE(sprite->Enabled());
    }
    engine.Tick(0.1f);
    popup.Pause(true);
    for (const auto* sprite : Sprites()) {
        EXPECT_FALSE(sprite->Enabled());
    }
    EXPECT_TRUE(root.GetComponent<engine::RectTransform>()->Enabled());
    EXPECT_TRUE(popup.Enabled());
    popup.Pause(false);
    for (const auto* sprite : Sprites()) {
        EXPECT_TRUE(sprite->Enabled());
    }
}

TEST_F(PopupTest, AnimationEndRemovesTheObjectAndAnnouncesIt) {
    int destroyed = 0;
    auto subscription = popup.OnDestroyObject().Connect([&](Havlora::TovixObject& object) {
        EXPECT_EQ(&object, &popup);
        ++destroyed;
    });
    // The handle does not keep the object alive, so its expiry proves that the object is gone.
    const auto handle = root.Handle();
    ASSERT_TRUE(root.SendMessage("OnAnimationEnd", ""));
    EXPECT_EQ(destroyed, 0); // at the end of the frame
    engine.Tick(0.1f);
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(handle.expired());
}

} // namespace
