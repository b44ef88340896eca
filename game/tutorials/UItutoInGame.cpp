/*
 * Shows a paged help, building one page at a time and destroying the one before. InitTuto comes
 * before Start: it lays out the dots and shows page 0 through changePage, which nextPage and
 * previousPage use too. The page's "tapeTexts" event starts the typing routine, which moves the
 * page's labels under CanvasText; changing page or closing stops it and clears them. sendCloseTuto
 * only sets the animator's close flag, and the object is destroyed when closeTuto or closeAndPlay
 * is called.
 */
#include "game/tutorials/UItutoInGame.h"

#include <string>
#include <utility>

#include "core/analytics/AnalyticsSendEvent.h"
#include "core/localization/LanguageManager.h"
#include "core/localization/LocalizedTextItem.h"
#include "core/ui/UIPageTuto.h"
#include "core/ui/UIRandomSoundFromList.h"
#include "core/utils/GameObjectExtensions.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/tutorials/TypedCharacters.h"

namespace Havlora {

namespace {

using TovixCore::GameObjectExtensions;

// The raw pointer is for use at once; it is null for an expired handle and also for an object
// already destroyed but still held somewhere.
engine::SceneObject* Live(const engine::ObjectHandle& handle) {
    auto object = handle.lock();
    return object && !object->IsDestroyed() ? object.get() : nullptr;
}

void SetActive(const engine::ObjectHandle& handle, bool active) {
    if (engine::SceneObject* object = Live(handle)) {
        object->SetActive(active);
    }
}

bool EnglishVoices() {
    const LanguageManager* manager = LanguageManager::Instance();
    return manager != nullptr && manager->CurrentLanguage() == ELanguage::ENG;
}

} // namespace

UItutoInGame::UItutoInGame() {
    // The page's and the close animation's events.
    RegisterMessage("tapeTexts", [this](const std::string&) { tapeTexts(); });
    RegisterMessage("closeTuto", [this](const std::string&) { closeTuto(); });
    RegisterMessage("closeAndPlay", [this](const std::string&) { closeAndPlay(); });
}

engine::SceneObject* UItutoInGame::CurrentImage() const {
    return Live(currentImage);
}

void UItutoInGame::Start() {
    // Entry 0 holds the voices of scene 1, and so on up to entry 7; without a LanguageManager the
    // French lists are taken.
    if (EnglishVoices()) {
        voicesTotal = {soundsScene1_EN, soundsScene2_EN, soundsScene3_EN, soundsScene4_EN,
                       soundsScene5_EN, soundsScene6_EN, soundsScene7_EN, soundsScene8_EN};
    } else {
        voicesTotal = {soundsScene1_FR, soundsScene2_FR, soundsScene3_FR, soundsScene4_FR,
                       soundsScene5_FR, soundsScene6_FR, soundsScene7_FR, soundsScene8_FR};
    }
    Object().SetName(ObjectName);
    firstLaunch = true;
    // InitTuto runs before this: a help whose first page is already its last keeps its play
    // button, or the child could only leave it by closing it.
    const bool onLastPage = CurrentImage() != nullptr && currentPage == PageCount() - 1;
    if (!onLastPage) {
        SetActive(buttonPlay, false);
    }
}

void UItutoInGame::InitTuto(std::function<void()> onClose) {
    OnCloseTuto = std::move(onClose);
    engine::SceneObject* zone = Live(paginationZone);
    if (zone != nullptr && pageDot) {
        std::vector<engine::SceneObject*> dots;
        for (int i = 0; i < PageCount(); ++i) {
            engine::SceneObject& dot = pageDot(*zone);
            dots.push_back(&dot);
            // changePage finds the dot of a page by its position, so this list must stay in page
            // order.
            pageDots.push_back(dot.Handle());
        }
        // Every dot is a copy of the template, so the first one measures them all.
        float dotSize = 0;
        if (!dots.empty()) {
            GameObjectExtensions::DoWithComponent<engine::Image>(*dots.front(), [&](engine::Image& image) {
                if (const auto* rect = image.Object().GetComponent<engine::RectTransform>()) {
                    // Half the width, because the dots are scaled to 0.5 below.
                    dotSize = rect->RectSize().x * 0.5f;
                }
            });
        }
        // Centres the row on x = 0. With 3 pages and a dot 40 wide, dotSize is 20, the first x is
        // -20 * 2 * 0.5 = -20, and the dots land at -20, 0 and 20. If no size was found, dotSize
        // is 0 and they all share one place.
        float x = -dotSize * static_cast<float>(PageCount() - 1) * 0.5f;
        for (engine::SceneObject* dot : dots) {
            dot->SetLocalPosition({x, 20, 0});
            dot->localScale = {0.5f, 0.5f, 0.5f};
            x += dotSize;
        }
    }
    changePage(0);
}

void UItutoInGame::nextPage() {
    changePage(+1);
}

void UItutoInGame::previousPage() {
    // On the first page there is nothing before, and the play button of a one-page help stays.
    if (currentPage <= 0) {
        return;
    }
    // Hidden here because changePage only ever shows the play button.
    SetActive(buttonPlay, false);
    changePage(-1);
}

// nb is a step from the current page, not a page number; 0 sets up the current page again, which
// is how InitTuto shows the first. With 4 pages, +1 on page 3 gives 4 and returns before anything
// is touched.
void UItutoInGame::changePage(int nb) {
    const int target = currentPage + nb;
    if (target < 0 || target >= PageCount()) {
        return;
    }
    currentPage = target;
    SetActive(nextArrow, true);
    SetActive(prevArrow, true);
    if (currentPage == PageCount() - 1) {
        SetActive(nextArrow, false);
        SetActive(buttonPlay, true);
    }
    // Also on a one-page help, whose first page is its last.
    if (currentPage == 0) {
        SetActive(prevArrow, false);
    }
    // The old page's labels may already sit under CanvasText, where destroying the page no longer
    // removes them, so they are cleared separately.
    if (engine::SceneObject* shown = CurrentImage()) {
        GetEngine().Destroy(*shown);
        ClearTexts();
    }
    // Reset first, so that a missing parent or an empty template leaves no current page rather
    // than a handle to the old one.
    currentImage.reset();
    if (engine::SceneObject* parent = Live(content); parent != nullptr && imagesTuto[currentPage]) {
        engine::SceneObject& page = imagesTuto[currentPage](*parent);
        page.localScale = {1.5f, 1.5f, 1.5f};
        page.SetLocalPosition({});
        currentImage = page.Handle();
    }
    for (std::size_t i = 0; i < pageDots.size(); ++i) {
        if (engine::SceneObject* dot = Live(pageDots[i])) {
            GameObjectExtensions::SetActiveChildrens(*dot, static_cast<int>(i) == currentPage);
        }
    }
    // Ends the typing of the page just left; the new page's own event starts the next round.
    StopAllRoutines();
}

void UItutoInGame::sendCloseTuto() {
    StopAllRoutines();
    ClearTexts();
    GameObjectExtensions::DoWithComponent<engine::Animator>(
        *this, [](engine::Animator& animator) { animator.SetBool(CloseParameter, true); });
    // With 4 pages, closing on page index 2 sends the event and closing on index 3 doesn't.
    // Without an analytics object in the scene nothing is sent.
    if (currentPage >= PageCount() - 1) {
        return;
    }
    if (engine::SceneObject* analytics = GetEngine().Find(AnalyticsSendEvent::ObjectName)) {
        GameObjectExtensions::DoWithComponent<AnalyticsSendEvent>(
            *analytics, [](AnalyticsSendEvent& front) { front.SendEvent(SkipEvent); });
    }
}

void UItutoInGame::closeAndPlay() {
    // Called through a copy, so the callback stays alive even if it replaces OnCloseTuto while
    // running.
    if (auto onClose = OnCloseTuto) {
        onClose();
    }
    closeTuto();
}

void UItutoInGame::closeTuto() {
    GetEngine().Destroy(Object());
}

void UItutoInGame::tapeTexts() {
    StartRoutine(TapeTexts());
}

void UItutoInGame::ClearTexts() {
    if (engine::SceneObject* canvas = Live(CanvasText)) {
        // The list is a copy, so destroying the children can't disturb the loop.
        const auto children = canvas->Children();
        for (const auto& child : children) {
            GetEngine().Destroy(*child);
        }
    }
}

void UItutoInGame::SetPlayInteractable(bool interactable) {
    engine::SceneObject* play = Live(buttonPlay);
    if (play == nullptr || !play->ActiveSelf()) {
        return;
    }
    GameObjectExtensions::DoWithComponent<engine::Button>(
        *play, [interactable](engine::Button& button) { button.interactable = interactable; });
}

// Types the page's texts one after the other in pageText order. A visible play button stays locked
// until the last one is done.
engine::Routine UItutoInGame::TapeTexts() {
    SetPlayInteractable(false);
    if (firstLaunch) {
        co_await engine::WaitForSeconds(0.5);
        // Cleared only after the wait, so if the routine is stopped during that half second the
        // next one waits the long time again.
        firstLaunch = false;
    } else {
        co_await engine::WaitForSeconds(0.05);
    }

    struct Typed {
        engine::ComponentHandle<engine::Text> label;
        std::vector<std::string> characters;
    };
    std::vector<Typed> typed;
    // These raw pointers are good only up to the next co_await; what is needed later goes into
    // typed as weak handles.
    engine::SceneObject* page = CurrentImage();
    engine::SceneObject* canvas = Live(CanvasText);
    if (page != nullptr) {
        GameObjectExtensions::DoWithComponent<TovixHavlora::UIPageTuto>(
            *page, [&](TovixHavlora::UIPageTuto& tuto) {
                for (const auto& handle : tuto.pageText) {
                    const auto label = handle.lock();
                    if (!label || label->IsDestroyed()) {
                        continue;
                    }
                    GameObjectExtensions::DoWithComponent<LocalizedTextItem>(
                        *label, [&](LocalizedTextItem& item) {
                            typed.push_back({handle, TypedCharacters(item.LocalizationValue())});
                            label->text.clear();
                            if (canvas != nullptr) {
                                // From here the label no longer goes away with its page;
                                // ClearTexts has to destroy it.
                                label->Object().SetParent(*canvas);
                            }
                        });
                }
            });
    }

    co_await engine::WaitForSeconds(0.75);
    // Two texts of 20 characters wait 2 * (20 * 0.03 + 0.5) = 2.2 seconds in all before the button
    // is unlocked.
    for (const Typed& entry : typed) {
        std::string shown;
        for (const std::string& character : entry.characters) {
            shown += character;
            if (const auto typingSound = sounds.lock(); typingSound && !typingSound->IsDestroyed()) {
                typingSound->PlaySoundByIndex(TypingSoundIndex);
            }
            if (const auto label = entry.label.lock(); label && !label->IsDestroyed()) {
                label->text = shown;
            }
            co_await engine::WaitForSeconds(0.03);
        }
        co_await engine::WaitForSeconds(0.5);
    }
    SetPlayInteractable(true);
}

} // namespace Havlora
