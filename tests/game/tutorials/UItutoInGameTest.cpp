/*
 * Builds an in-game help from page factories and checks its paging, dots, typed texts, closing and
 * choice of voices. Make assembles the object tree, hands the help its parts and a close callback,
 * then ticks once so that it starts. Turning a page replaces the object under the content. Typing
 * moves the page's texts out to a separate canvas and fills them letter by letter, so leaving the
 * page or closing has to clear that canvas as well. Removed objects are checked after a further
 * tick.
 */
#include "game/tutorials/UItutoInGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/analytics/AnalyticsSendEvent.h"
#include "core/analytics/ICurrentProfileID.h"
#include "core/localization/LanguageManager.h"
#include "core/localization/LocalizedTextItem.h"
#include "core/ui/UIPageTuto.h"
#include "core/ui/UIRandomSoundFromList.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/analytics/ProductAnalyticsClient.h"
#include "support/ConsoleLog.h"

namespace {

using Havlora::UItutoInGame;

constexpr float step = 0.01f;
// The dots are scaled to half, so this width gives a spacing of 20 in the pagination test.
constexpr float dotWidth = 40;

// Stands in for a player without a profile, so the analytics front can be bound without a profile
// system.
struct NoProfile : TovixCore::Analytics::ICurrentProfileID {
    std::string CurrentProfileIDOrDefault() const override { return NoProfileID; }
};

std::shared_ptr<const engine::AudioClip> Clip(const std::string& name) {
    return std::make_shared<const engine::AudioClip>(name, 0.1f);
}

// A help of `texts.size()` pages, page i holding the texts texts[i], as the launcher makes it.
class UItutoInGameTest : public ::testing::Test {
protected:
    // Call it again only after the former help is destroyed, as the skip test does: the fixture's
    // pointers then move on to the new objects.
    void Make(const std::vector<std::vector<std::string>>& texts) {
        auto& root = engine.CreateObject("Tuto(Clone)");
        auto controller = std::make_shared<engine::AnimatorController>();
        // The parameter must exist in the controller, because closing sets it and a test reads it
        // back from the animator.
        controller->parameters.push_back({UItutoInGame::CloseParameter, engine::AnimatorParameterType::Bool});
        controller->states.push_back({"Open", engine::AnimationClip{"Open", 1.0f, false, {}}});
        root.AddComponent<engine::Animator>(controller);
        auto& contentObject = root.CreateChild("Content");
        // Placed off the origin, so that a page at local position 0 is shown to sit relative to
        // its parent and not at the world's origin.
        contentObject.position = {100, 200, 0};
        contentObject.AddComponent<engine::RectTransform>();
        auto& next = root.CreateChild("Next");
        auto& prev = root.CreateChild("Prev");
        play = &root.CreateChild("Play").AddComponent<engine::Button>();
        zone = &root.CreateChild("Pagination");
        canvasText = &root.CreateChild("CanvasText");
        auto& soundObject = root.CreateChild("Sounds");
        typingSource = &soundObject.AddComponent<engine::AudioSource>();
        // With this off, a playing source means that the typing started it.
        typingSource->playOnAwake = false;
        UIRandomSoundFromListClips clips;
        for (int i = 0; i < 6; ++i) {
            clips.push_back(Clip("Sound" + std::to_string(i)));
        }
        auto& typing = soundObject.AddComponent<TovixHavlora::UIRandomSoundFromList>(clips, false);

        tuto = &root.AddComponent<UItutoInGame>();
        for (std::size_t page = 0; page < texts.size(); ++page) {
            // The page number and its texts are captured by copy, because the factory is stored
            // and may run on a later page turn, when the caller's temporary list is gone.
            tuto->imagesTuto.push_back([page, pageTexts = texts[page]](
                                           engine::SceneObject& parent) -> engine::SceneObject& {
                auto& object = parent.CreateChild("Page" + std::to_string(page));
                auto& labels = object.AddComponent<TovixHavlora::UIPageTuto>();
                for (std::size_t i = 0; i < pageTexts.size(); ++i) {
                    auto& textObject = object.CreateChild("Text" + std::to_string(i));
                    auto& text = textObject.AddComponent<engine::Text>(pageTexts[i]);
                    textObject.AddComponent<Havlora::LocalizedTextItem>("Tuto_Page" + std::to_string(page));
                    // The label list refers to the text weakly. The scene object owns the
                    // component, so the reference expires with it.
                    labels.pageText.push_back(text.WeakFromThis<engine::Text>());
                }
                return object;
            });
        }
        tuto->content = contentObject.Handle();
        tuto->nextArrow = next.Handle();
        tuto->prevArrow = prev.Handle();
        tuto->buttonPlay = play->Object().Handle();
        tuto->paginationZone = zone->Handle();
        tuto->CanvasText = canvasText->Handle();
        tuto->sounds = typing.WeakFromThis<TovixHavlora::UIRandomSoundFromList>();
        // The "Current" child is the mark of a dot, and the help switches it on for the page being
        // shown.
        tuto->pageDot = [](engine::SceneObject& parent) -> engine::SceneObject& {
            auto& dot = parent.CreateChild("Dot");
            dot.AddComponent<engine::RectTransform>(engine::Vector2{dotWidth, dotWidth});
            dot.AddComponent<engine::Image>();
            dot.CreateChild("Current");
            return dot;
        };
        // The callback stands for the launcher's close, and closes counts its calls. It is given
        // before the first tick, so the help has it when it starts.
        tuto->InitTuto([this] { ++closes; });
        engine.Tick(step); // starts
    }

    using UIRandomSoundFromListClips = TovixHavlora::UIRandomSoundFromList::Clips;

    // A missing child counts as not shown, so a wrong name fails an expectation of true but not
    // one of false.
    bool Shown(const char* name) const {
        const engine::SceneObject* object = tuto->Object().FindChild(name);
        return object != nullptr && object->ActiveSelf();
    }
    // Empty when the help has no current page, which spares the tests a null check.
    std::string PageShown() const { return tuto->CurrentImage() ? tuto->CurrentImage()->Name() : ""; }
    int LivePages() const {
        int count = 0;
        for (const auto& child : tuto->Object().FindChild("Content")->Children()) {
            // A destroyed page can still be listed among the children, so it is left out of the
            // count.
            count += child->IsDestroyed() ? 0 : 1;
        }
        return count;
    }
    // The typed label i of the help, found under the canvas of typed texts.
    engine::Text* Typed(std::size_t i) const {
        // Null means that no such child has been moved here yet or that it carries no text. The
        // tests use this to see the moment the texts leave their page.
        const auto& children = canvasText->Children();
        return i < children.size() ? children[i]->GetComponent<engine::Text>() : nullptr;
    }
    void Advance(double seconds) { engine.Run(static_cast<int>(std::lround(seconds / step)), step); }

    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    UItutoInGame* tuto = nullptr;
    engine::Button* play = nullptr;
    engine::SceneObject* zone = nullptr;
    engine::SceneObject* canvasText = nullptr;
    engine::AudioSource* typingSource = nullptr;
    int closes = 0;
};

TEST_F(UItutoInGameTest, ArrowsAndPlayButtonFollowThePages) {
    // Three pages without texts, since paging alone is under test here.
    Make({{}, {}, {}});
    EXPECT_EQ(tuto->Object().Name(), "tutoInGame");
    struct Expected {
        const char* page;
        bool prev;
        bool next;
        bool play;
    };
    // The previous arrow is hidden on the first page and the next arrow on the last, where the
    // play button takes its place.
    const auto expect = [&](const Expected& e) {
        SCOPED_TRACE(e.page);
        EXPECT_EQ(PageShown(), e.page);
        EXPECT_EQ(Shown("Prev"), e.prev);
        EXPECT_EQ(Shown("Next"), e.next);
        EXPECT_EQ(Shown("Play"), e.play);
        EXPECT_EQ(LivePages(), 1) << "the page left is removed";
    };
    expect({"Page0", false, true, false});
    tuto->nextPage();
    // The tick lets the removal of the page just left finish before the pages are counted.
    engine.Tick(step);
    expect({"Page1", true, true, false});
    tuto->nextPage();
    engine.Tick(step);
    expect({"Page2", true, false, true});
    tuto->nextPage(); // no page after the last
    engine.Tick(step);
    expect({"Page2", true, false, true});
    tuto->previousPage();
    engine.Tick(step);
    expect({"Page1", true, true, false});

    const engine::SceneObject* page = tuto->CurrentImage();
    EXPECT_EQ(page->Parent(), tuto->Object().FindChild("Content"));
    EXPECT_FLOAT_EQ(page->localScale.x, 1.5f);
    EXPECT_FLOAT_EQ(page->LocalPosition().x, 0);
    EXPECT_FLOAT_EQ(page->LocalPosition().y, 0);
}

TEST_F(UItutoInGameTest, AOnePageHelpShowsOnlyThePlayButtonAndGoesNowhere) {
    Make({{"Hello"}});
    EXPECT_FALSE(Shown("Next"));
    EXPECT_FALSE(Shown("Prev")) << "no previous arrow leading to page -1";
    EXPECT_TRUE(Shown("Play")) << "starting keeps the play button of a help that is already on its last page";

    engine::SceneObject* page = tuto->CurrentImage();
    // Both directions must leave the very same page object in place, not build page 0 anew.
    tuto->previousPage();
    tuto->nextPage();
    engine.Tick(step);
    EXPECT_EQ(tuto->CurrentPage(), 0);
    EXPECT_EQ(tuto->CurrentImage(), page);
    EXPECT_TRUE(Shown("Play"));
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(UItutoInGameTest, ThreeDotsAreCentredAndTheCurrentOneIsMarked) {
    Make({{}, {}, {}});
    ASSERT_EQ(tuto->PageDots().size(), 3u);
    const float dotSize = dotWidth * 0.5f;
    for (std::size_t i = 0; i < 3; ++i) {
        const auto dot = tuto->PageDots()[i].lock();
        ASSERT_TRUE(dot);
        EXPECT_EQ(dot->Parent(), zone);
        // With a dot size of 40 * 0.5 = 20, the three dots stand at x = -20, 0 and 20, so the row
        // is centred on the zone.
        EXPECT_FLOAT_EQ(dot->LocalPosition().x, dotSize * (static_cast<float>(i) - 1)) << i;
        EXPECT_FLOAT_EQ(dot->LocalPosition().y, 20);
        EXPECT_FLOAT_EQ(dot->localScale.x, 0.5f);
    }
    const auto marked = [&] {
        std::vector<bool> looks;
        for (const auto& dot : tuto->PageDots()) {
            looks.push_back(dot.lock()->FindChild("Current")->ActiveSelf());
        }
        return looks;
    };
    EXPECT_EQ(marked(), (std::vector<bool>{true, false, false}));
    // No tick follows these two turns: the marks must be right as soon as nextPage returns.
    tuto->nextPage();
    tuto->nextPage();
    EXPECT_EQ(marked(), (std::vector<bool>{false, false, true}));
}

TEST_F(UItutoInGameTest, ClosingBeforeTheLastPageIsReportedAsASkip) {
    struct Case {
        int page;
        std::vector<std::string> events;
    };
    // Of five pages, index 2 still has pages after it and index 4 is the last, so leaving from
    // index 4 sends no event.
    for (const Case& c : {Case{2, {"Tuto_Skip"}}, Case{4, {}}}) {
        SCOPED_TRACE(c.page);
        auto product = std::make_shared<platform::ProductAnalyticsClient>();
        // Made before the help and bound to a new client in each case, so the events read below
        // belong to this case alone.
        auto& front = engine.CreateObject("AnalyticsEvent").AddComponent<AnalyticsSendEvent>();
        front.InjectBindings(product, std::make_shared<NoProfile>());
        front.enableAmplitude = true;
        Make({{}, {}, {}, {}, {}});
        for (int i = 0; i < c.page; ++i) {
            tuto->nextPage();
        }
        tuto->sendCloseTuto();

        std::vector<std::string> sent;
        for (const auto& event : product->Events()) {
            sent.push_back(event.name);
        }
        EXPECT_EQ(sent, c.events);
        // The animator is told to close in both cases, whether or not a skip was sent.
        EXPECT_TRUE(tuto->Object().GetComponent<engine::Animator>()->GetBool("close"));
        // Closing through sendCloseTuto only starts the animation, so the test removes the help
        // itself before the next case builds another.
        engine.Destroy(front.Object());
        engine.Destroy(tuto->Object());
        engine.Tick(step);
    }
}

TEST_F(UItutoInGameTest, ClosingToPlayCallsTheLaunchersCloseAndRemovesTheHelp) {
    Make({{}});
    // A weak handle, taken now because the help can no longer be asked once it is gone.
    const auto help = tuto->Object().Handle();
    // The close animation ends with this event.
    EXPECT_TRUE(tuto->Object().SendMessage("closeAndPlay", ""));
    // The launcher is called within the message itself, while the removal is checked after a tick.
    EXPECT_EQ(closes, 1);
    engine.Tick(step);
    EXPECT_TRUE(help.expired());
}

TEST_F(UItutoInGameTest, TextsAreTypedOnTheTimelineWhileThePlayButtonWaits) {
    Make({{"ab", "c"}});
    // Kept to show later that the canvas holds the page's own text object and not a copy of it.
    const auto original = tuto->CurrentImage()->FindChild("Text0")->GetComponent<engine::Text>();
    tuto->tapeTexts();
    EXPECT_FALSE(play->interactable);
    Advance(0.49);
    EXPECT_EQ(Typed(0), nullptr) << "first run: 0.5 s before the texts move";
    EXPECT_EQ(original->text, "ab");
    // At 0.50 s both texts move to the canvas together and are emptied. The first letter follows
    // 0.75 s later, at 1.25 s.
    Advance(0.01);
    ASSERT_NE(Typed(1), nullptr);
    EXPECT_EQ(Typed(0), original);
    EXPECT_EQ(Typed(0)->text, "");
    Advance(0.74);
    EXPECT_EQ(Typed(0)->text, "");
    Advance(0.01); // 1.25 s
    EXPECT_EQ(Typed(0)->text, "a");
    // The first letter plays the last of the six clips.
    EXPECT_EQ(typingSource->Clip()->Name(), "Sound5");
    EXPECT_TRUE(typingSource->IsPlaying());
    // A letter takes 0.03 s, so "b" appears at 1.28 s.
    Advance(0.03);
    EXPECT_EQ(Typed(0)->text, "ab");
    Advance(0.52); // 1.80 s: still the half second after the first text
    EXPECT_EQ(Typed(1)->text, "");
    // 1.81 s: "b" keeps its 0.03 s up to 1.31 s, then the half second between texts passes.
    Advance(0.01);
    EXPECT_EQ(Typed(1)->text, "c");
    Advance(0.52); // 2.33 s
    EXPECT_FALSE(play->interactable);
    // 2.34 s: "c" came at 1.81 s, plus its 0.03 s and the closing half second. The button is freed
    // after that last pause, not with the last letter.
    Advance(0.01);
    EXPECT_TRUE(play->interactable);
    EXPECT_FALSE(tuto->FirstLaunch());

    // The texts already lie on the canvas from the first run. They keep their full text until 0.05
    // s, are emptied then, and the first letter returns at 0.80 s.
    tuto->tapeTexts(); // a later run waits 0.05 s
    Advance(0.04);
    EXPECT_EQ(Typed(0)->text, "ab");
    Advance(0.01);
    EXPECT_EQ(Typed(0)->text, "");
    Advance(0.75);
    EXPECT_EQ(Typed(0)->text, "a");
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(UItutoInGameTest, AnAccentedLetterIsTypedWhole) {
    // Three letters in five bytes of UTF-8. The escape \xA9 ends before the t because t is not a
    // hexadecimal digit.
    Make({{"\xC3\xA9t\xC3\xA9"}}); // "été"
    tuto->tapeTexts();
    Advance(1.25);
    EXPECT_EQ(Typed(0)->text, "\xC3\xA9");
    // 1.31 s is the time of a third letter. Typing byte by byte would need until 1.37 s and would
    // show half a letter at 1.25 s.
    Advance(0.06);
    EXPECT_EQ(Typed(0)->text, "\xC3\xA9t\xC3\xA9");
}

TEST_F(UItutoInGameTest, TurningThePageStopsTheTypingAndRemovesTheTexts) {
    Make({{"ab", "cd"}, {"ef"}});
    tuto->tapeTexts();
    // The first text is complete and the second, due at 1.81 s, has not begun, so the page is
    // turned in the middle of the run.
    Advance(1.28);
    ASSERT_EQ(Typed(0)->text, "ab");
    const auto typed = Typed(0)->WeakFromThis<engine::Text>();

    tuto->nextPage();
    engine.Tick(step);
    // The texts had left the page for the canvas, so removing the page alone would not have taken
    // them along.
    EXPECT_TRUE(typed.expired());
    EXPECT_TRUE(canvasText->Children().empty());
    Advance(3);
    EXPECT_TRUE(canvasText->Children().empty()) << "nothing is typed any more";
    // The new page's text stays whole on its page, because nobody has called tapeTexts for it.
    EXPECT_EQ(tuto->CurrentImage()->FindChild("Text0")->GetComponent<engine::Text>()->text, "ef");
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(UItutoInGameTest, ClosingStopsTheTypingAndRemovesTheTexts) {
    Make({{"ab"}});
    tuto->tapeTexts();
    Advance(1.25);
    ASSERT_EQ(Typed(0)->text, "a");
    tuto->sendCloseTuto();
    engine.Tick(step);
    EXPECT_TRUE(canvasText->Children().empty());
    // This reaches 2.26 s, past the 1.81 s at which an undisturbed run over "ab" would have freed
    // the button.
    Advance(1);
    EXPECT_FALSE(play->interactable) << "the typing never finished";
}

TEST_F(UItutoInGameTest, VoicesAreGatheredInTheAppsLanguage) {
    struct Case {
        Havlora::ELanguage language;
        const char* first;
        const char* last;
    };
    // German has no voices of its own here and falls back to the French ones.
    for (const Case& c :
         {Case{Havlora::ELanguage::ENG, "EN1", "EN8"}, Case{Havlora::ELanguage::FRA, "FR1", "FR8"},
          Case{Havlora::ELanguage::GER, "FR1", "FR8"}}) {
        SCOPED_TRACE(c.first);
        auto& manager = engine.CreateObject("LanguageManager")
                            .AddComponent<Havlora::LanguageManager>(Havlora::LanguageManager::Setup{});
        manager.SetCurrentLanguage(c.language);
        auto& object = engine.CreateObject("Tuto");
        // Hidden while the voice lists are filled, since the help gathers them when it starts.
        // Lists set later would be missed.
        object.SetActive(false);
        auto& help = object.AddComponent<UItutoInGame>();
        help.soundsScene1_FR = {Clip("FR1")};
        help.soundsScene8_FR = {Clip("FR8")};
        help.soundsScene1_EN = {Clip("EN1")};
        help.soundsScene8_EN = {Clip("EN8")};
        object.SetActive(true);
        engine.Tick(step);
        // The two scenes without clips in between still take their place, so that scene n is found
        // at index n - 1: scene 8 at index 7.
        ASSERT_EQ(help.VoicesTotal().size(), 8u);
        EXPECT_EQ(help.VoicesTotal()[0].at(0)->Name(), c.first);
        EXPECT_EQ(help.VoicesTotal()[7].at(0)->Name(), c.last);
        engine.Destroy(object);
        engine.Destroy(manager.Object());
        engine.Tick(step);
    }
}

} // namespace
