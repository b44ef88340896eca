#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Forward.h"
#include "engine/audio/AudioClip.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace TovixHavlora {
class UIRandomSoundFromList;
}

namespace Havlora {

// The paged in-game help: pages of pictures with page dots, next and previous arrows, a play
// button on the last page, and page texts typed letter by letter.
class UItutoInGame : public engine::Component {
public:
    using Clips = std::vector<std::shared_ptr<const engine::AudioClip>>;

    static constexpr const char* ObjectName = "tutoInGame";
    static constexpr const char* CloseParameter = "close";
    static constexpr const char* SkipEvent = "Tuto_Skip";
    static constexpr int TypingSoundIndex = 5;

    UItutoInGame();

    // Called by the launcher right after making the help: keeps its close callback, lays out the
    // page dots and shows the first page.
    void InitTuto(std::function<void()> onClose);

    void nextPage();
    // Nothing on the first page.
    void previousPage();
    // A page outside the help changes nothing.
    void changePage(int nb);
    // Stops the typing, clears the texts and plays the close animation; closing before the last
    // page is reported as a skip.
    void sendCloseTuto();
    void closeAndPlay();
    void closeTuto();
    // Types the shown page's texts; started by the page (an animation event "tapeTexts").
    void tapeTexts();
    void playVoice(int /*index*/) {}

    int CurrentPage() const { return currentPage; }
    bool FirstLaunch() const { return firstLaunch; }
    engine::SceneObject* CurrentImage() const;
    const std::vector<engine::ObjectHandle>& PageDots() const { return pageDots; }
    const std::vector<Clips>& VoicesTotal() const { return voicesTotal; }

    // Each page template carries a TovixHavlora::UIPageTuto.
    std::vector<engine::Prefab> imagesTuto;
    engine::ObjectHandle content;
    engine::ObjectHandle nextArrow;
    engine::ObjectHandle prevArrow;
    // Optional.
    engine::ObjectHandle buttonPlay;
    // A dot with an image; its first-level children show the current-page look.
    engine::Prefab pageDot;
    engine::ObjectHandle paginationZone;
    engine::ObjectHandle CanvasText;
    engine::ComponentHandle<TovixHavlora::UIRandomSoundFromList> sounds;
    Clips soundsScene1_FR, soundsScene2_FR, soundsScene3_FR, soundsScene4_FR, soundsScene5_FR,
        soundsScene6_FR, soundsScene7_FR, soundsScene8_FR;
    Clips soundsScene1_EN, soundsScene2_EN, soundsScene3_EN, soundsScene4_EN, soundsScene5_EN,
        soundsScene6_EN, soundsScene7_EN, soundsScene8_EN;

    // Invoked by closeAndPlay; InitTuto replaces it with the launcher's close.
    std::function<void()> OnCloseTuto;

protected:
    void Start() override;

private:
    int PageCount() const { return static_cast<int>(imagesTuto.size()); }
    void ClearTexts();
    void SetPlayInteractable(bool interactable);
    engine::Routine TapeTexts();

    int currentPage = 0;
    engine::ObjectHandle currentImage;
    std::vector<engine::ObjectHandle> pageDots;
    std::vector<Clips> voicesTotal;
    bool firstLaunch = true;
};

} // namespace Havlora
