/*
 * Puts text, text mesh and audio items through the same situations to show where they agree and
 * where they differ. Each case pairs an item with the element it writes to, ticks the engine so
 * that the item starts, then changes the language or the identifier and reads the element. The
 * situations are an unchanged identifier, no chosen language, a missing element, a destroyed item
 * and no manager at all.
 */
#include "core/localization/LocalizedItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LocalizationFixture.h"
#include "core/localization/LocalizationChangeFont.h"
#include "core/localization/LocalizedAudioItem.h"
#include "core/localization/LocalizedTextItem.h"
#include "core/localization/LocalizedTextMeshItem.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"

namespace {

using Havlora::ELanguage;
using Havlora::LocalizedAudioItem;
using Havlora::LocalizedTextItem;
using Havlora::LocalizedTextMeshItem;

struct LocalizedItemTest : test_support::LocalizationFixture {
    template <class Element, class Item>
    std::pair<Element*, Item*> Make(const std::string& name, const std::string& id) {
        engine::SceneObject& object = engine.CreateObject(name);
        auto& element = object.AddComponent<Element>();
        return {&element, &object.AddComponent<Item>(id)};
    }
};

TEST_F(LocalizedItemTest, TheSameIdentifierDoesNotTranslateAgainAndANewOneTranslatesAtOnce) {
    StartManager(ELanguage::ENG);
    AddText("bye", {"Au revoir", "Bye", "Zaijian"});
    auto [text, item] = Make<engine::Text, LocalizedTextItem>("Title", "hello");
    engine.Tick(0.1f);
    ASSERT_EQ(text->text, "Hello");

    // The hand-made edit serves as a marker: a fresh translation under "hello" would overwrite it
    // with "Hello".
    text->text = "edited";
    item->SetID("hello");
    EXPECT_EQ(text->text, "edited");
    item->SetID("bye");
    EXPECT_EQ(item->ID(), "bye");
    EXPECT_EQ(text->text, "Bye");
}

TEST_F(LocalizedItemTest, WithNoLanguageChosenEveryItemDisablesItselfYetTextsAndSoundsFollowChanges) {
    StartManager(ELanguage::NONE);
    auto [text, textItem] = Make<engine::Text, LocalizedTextItem>("Title", "hello");
    // An unknown identifier is reported ahead of an unknown language, so this text ends up with a
    // different marker than the one above.
    auto [unknown, unknownItem] = Make<engine::Text, LocalizedTextItem>("Other", "nope");
    auto [mesh, meshItem] = Make<engine::TextMesh, LocalizedTextMeshItem>("Sign", "hello");
    auto [source, soundItem] = Make<engine::AudioSource, LocalizedAudioItem>("Voice", "voice");
    // Set before the first tick to show that the mesh item, unlike the text items, writes nothing
    // at start when the language is NONE.
    mesh->text = "editor";
    engine.Tick(0.1f);
    for (const engine::Component* item :
         std::vector<const engine::Component*>{textItem, unknownItem, meshItem, soundItem}) {
        EXPECT_FALSE(item->Enabled()) << item->Name();
    }
    // The text still wrote its translation once; no table lists NONE.
    EXPECT_EQ(text->text, "INVALID_LANG");
    EXPECT_EQ(unknown->text, "INVALID_ID");
    EXPECT_EQ(mesh->text, "editor");
    EXPECT_EQ(source->Clip(), nullptr);
    EXPECT_FALSE(source->IsPlaying());

    // Being disabled does not cut text and audio items off from language changes, and following
    // one does not enable them again. The sound gets its clip but stays silent, because playback
    // belongs to the start.
    SetLanguage(ELanguage::FRA);
    EXPECT_EQ(text->text, "Bonjour");
    EXPECT_EQ(source->Clip(), voiceFr);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(mesh->text, "editor"); // a disabled text mesh ignores changes
    EXPECT_FALSE(textItem->Enabled());
}

// The error count tells how often the items looked for their element. Starting gives one line for
// each of the three items plus a second one from the audio item itself, four in all.
TEST_F(LocalizedItemTest, AMissingElementIsLoggedOnEveryAccess) {
    StartManager(ELanguage::ENG);
    engine::SceneObject& title = engine.CreateObject("Title");
    title.AddComponent<LocalizedTextItem>("hello");
    engine.CreateObject("Sign").AddComponent<LocalizedTextMeshItem>("hello");
    engine.CreateObject("Voice").AddComponent<LocalizedAudioItem>("voice");
    engine.Tick(0.1f);
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{
                  "LocalizedItem : There is no component 'Text' attached to the gameObject Title",
                  "LocalizedItem : There is no component 'TextMesh' attached to the gameObject Sign",
                  "LocalizedItem : There is no component 'AudioSource' attached to the gameObject Voice",
                  "LocalizedAudioItem : No Audio component",
              }));

    SetLanguage(ELanguage::FRA);
    // Four earlier lines plus one lookup by each of the three items make seven; the audio item's
    // own extra message belongs to the start and is not repeated.
    EXPECT_EQ(log.Errors().size(), 7u); // each item looked again
    EXPECT_EQ(title.GetComponent<Havlora::LocalizationChangeFont>(), nullptr);

    // Found once it is there, and set up then.
    auto& text = title.AddComponent<engine::Text>();
    // The spacing is set before the next language change because the item records the original
    // value when it first finds the text.
    text.lineSpacing = 1.4f;
    SetLanguage(ELanguage::ENG);
    EXPECT_EQ(text.text, "Hello");
    EXPECT_FLOAT_EQ(title.GetComponent<LocalizedTextItem>()->LineSpacingOrigin(), 1.4f);
    // The text item now succeeds, so only the mesh and audio items add a line each: 7 + 2 = 9.
    EXPECT_EQ(log.Errors().size(), 9u);
}

TEST_F(LocalizedItemTest, ADestroyedItemNoLongerFollows) {
    StartManager(ELanguage::ENG);
    auto [text, item] = Make<engine::Text, LocalizedTextItem>("Title", "hello");
    auto [source, soundItem] = Make<engine::AudioSource, LocalizedAudioItem>("Voice", "voice");
    engine.Tick(0.1f);
    engine.Destroy(*item);
    engine.Destroy(*soundItem);
    // A tick passes between the destruction and the language change, so nothing is said here about
    // a change within the same frame.
    engine.Tick(0.1f);
    SetLanguage(ELanguage::FRA);
    EXPECT_EQ(text->text, "Hello");
    EXPECT_EQ(source->Clip(), voiceEn);
}

// A missing manager is tolerated by text and mesh items, which stay enabled, whereas an audio item
// reports an error at start.
TEST_F(LocalizedItemTest, WithoutAManagerTextsKeepTheirOwnTextAndNothingFails) {
    auto [text, item] = Make<engine::Text, LocalizedTextItem>("Title", "hello");
    auto [mesh, meshItem] = Make<engine::TextMesh, LocalizedTextMeshItem>("Sign", "hello");
    text->text = "editor";
    text->lineSpacing = 1.3f;
    mesh->text = "sign";
    std::vector<std::string> errors;
    auto reports = engine.onReport.Connect([&](engine::Severity severity, const std::string& report) {
        if (severity == engine::Severity::Error) {
            errors.push_back(report);
        }
    });
    engine.Run(2, 0.1f);
    EXPECT_EQ(text->text, "editor");
    EXPECT_FLOAT_EQ(text->lineSpacing, 1.3f);
    // With no table to ask, the value falls back to the text the element already holds.
    EXPECT_EQ(item->LocalizationValue(), "editor");
    EXPECT_EQ(mesh->text, "sign");
    EXPECT_TRUE(item->Enabled());
    EXPECT_TRUE(meshItem->Enabled());
    // Reading the value can leave work for a later tick, such as a font check, so one more tick
    // lets any error from it surface.
    engine.Tick(0.1f);
    // The streamed message is evaluated only when the check fails, and then the vector has a first
    // element.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_TRUE(log.Errors().empty());
}

} // namespace
