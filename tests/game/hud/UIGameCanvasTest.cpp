/*
 * Exercises the canvas's layer switching, where one current layer decides whether the Game objects
 * are shown. PopLayer changes the current layer and the objects together, while ActivateLayer and
 * UnActivateLayer touch the objects alone, so the two can disagree. The tests use that gap to show
 * that popping the current layer does nothing. The listener and destroyed objects are covered
 * last.
 */
#include "game/hud/UIGameCanvas.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"

namespace {

using Havlora::UIGameCanvas;
using Layer = UIGameCanvas::EGameScreenLayer;

constexpr float frame = 0.1f;

// A canvas with two Game-layer objects, started (so on the Pause layer).
class UIGameCanvasTest : public ::testing::Test {
protected:
    UIGameCanvasTest() {
        auto& root = engine.CreateObject("Canvas");
        // The root stays inactive while it is wired, so the canvas wakes with its object list
        // already filled; the tick then starts it.
        root.SetActive(false);
        for (const char* name : {"Timer", "Score"}) {
            gameObjects.push_back(&root.CreateChild(name));
        }
        canvas = &root.AddComponent<UIGameCanvas>();
        canvas->GameLayerObjects = {gameObjects[0]->Handle(), gameObjects[1]->Handle()};
        root.SetActive(true);
        engine.Tick(frame);
    }

    // GameShown and GameHidden both need the two objects to agree, so a half-switched layer fails
    // either check.
    bool GameShown() const { return gameObjects[0]->ActiveSelf() && gameObjects[1]->ActiveSelf(); }
    bool GameHidden() const { return !gameObjects[0]->ActiveSelf() && !gameObjects[1]->ActiveSelf(); }

    engine::Engine engine;
    std::vector<engine::SceneObject*> gameObjects;
    UIGameCanvas* canvas = nullptr;
};

TEST_F(UIGameCanvasTest, StartsOnPauseWithTheGameLayerHiddenUntilItIsPopped) {
    EXPECT_EQ(canvas->CurrentLayer, Layer::Pause);
    EXPECT_TRUE(GameHidden());
    EXPECT_TRUE(canvas->IsLayerValide(Layer::Game));
    for (int layer : {-1, 1, 2, 3, 4}) {
        EXPECT_FALSE(canvas->IsLayerValide(layer)) << layer;
    }

    canvas->PopLayer(0);
    EXPECT_EQ(canvas->CurrentLayer, Layer::Game);
    EXPECT_TRUE(GameShown());
}

TEST_F(UIGameCanvasTest, PoppingAnyOtherLayerHidesTheGameObjectsAndShowsNothing) {
    for (int layer : {1, 2, 3, 4, -1}) {
        canvas->PopLayer(0);
        ASSERT_TRUE(GameShown());
        // The number is stored as given, even -1, which IsLayerValide refuses.
        canvas->PopLayer(layer);
        EXPECT_EQ(static_cast<int>(canvas->CurrentLayer), layer);
        EXPECT_TRUE(GameHidden()) << layer;
    }
}

TEST_F(UIGameCanvasTest, PoppingTheCurrentLayerChangesNothingEvenAfterActivateLayer) {
    canvas->ActivateLayer(0); // the current layer stays Pause
    EXPECT_EQ(canvas->CurrentLayer, Layer::Pause);
    EXPECT_TRUE(GameShown());
    canvas->PopLayer(1);
    EXPECT_TRUE(GameShown()) << "the current layer again: nothing is hidden";

    canvas->PopLayer(0);
    // The objects are hidden but the current layer is still Game, so the next PopLayer(0) returns
    // without showing them.
    canvas->UnActivateLayer(0);
    canvas->PopLayer(0);
    EXPECT_TRUE(GameHidden());

    canvas->ActivateLayer(2); // not valid: nothing happens
    EXPECT_TRUE(GameHidden());
}

TEST_F(UIGameCanvasTest, OnLayerPopTellsTheListenerTheCurrentLayerWhenOneIsSet) {
    canvas->OnLayerPop(); // none set: nothing to call
    std::vector<Layer> told;
    canvas->OnLayerPopNotify = [&](Layer layer) { told.push_back(layer); };
    // Popping does not call the listener by itself: one entry is expected, and it comes from the
    // explicit OnLayerPop.
    canvas->PopLayer(4);
    canvas->OnLayerPop();
    EXPECT_EQ(told, std::vector<Layer>{Layer::End});
}

TEST_F(UIGameCanvasTest, ADestroyedGameObjectIsSkipped) {
    // The canvas still holds a handle to this object, so popping must step over it and reach the
    // second one.
    engine.Destroy(*gameObjects[0]);
    engine.Tick(frame);
    canvas->PopLayer(0);
    EXPECT_TRUE(gameObjects[1]->ActiveSelf());
}

} // namespace
