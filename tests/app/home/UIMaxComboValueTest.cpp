// The best-combo label of the debrief.

#include "app/home/UIMaxComboValue.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "game/session/GameDataManager.h"

namespace {

constexpr float frame = 1.0f / 60;

TEST(UIMaxComboValueTest, EachEnableWritesTheLastGamesBestComboAndWithoutAGameTheLabelStays) {
    engine::Engine engine;
    auto& label = engine.CreateObject("Combo");
    auto& text = label.AddComponent<engine::Text>();
    text.text = "unset";
    auto& combo = label.AddComponent<TovixApp::UIMaxComboValue>();
    combo.textComponent = text.WeakFromThis<engine::Text>();
    // No GameDataManager exists yet, so the component finds no value and leaves the label as it
    // was.
    engine.Tick(frame);
    EXPECT_EQ(text.text, "unset");

    // Switched off here and on again later because the write happens on enabling; no frame runs
    // between `SetActive(true)` and the check.
    label.SetActive(false);
    auto& game = engine.CreateObject("GameDataManager")
                     .AddComponent<Havlora::GameDataManager>(Havlora::TovixGameConfig{10, 120, 50});
    engine.Tick(frame);
    game.MaxComboValue = 6;
    label.SetActive(true);
    EXPECT_EQ(text.text, " Combo Max x6");

    label.SetActive(false);
    // Zero is written like another value and does not count as having no game.
    game.MaxComboValue = 0;
    label.SetActive(true);
    EXPECT_EQ(text.text, " Combo Max x0");
}

} // namespace
