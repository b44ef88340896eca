#pragma once

#include <string>

#include "engine/Forward.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class CanvasGroup;
struct PointerEventData;
} // namespace engine

namespace Havlora {
class LocalizedTextItem;
}

namespace TovixCore {

// A modal dialog: a window over an optional dimming overlay, with a localized title and
// description. The window is shown transparent for the frame in which it is laid out, so its
// layout never visibly jumps.
class Popup : public engine::Component {
public:
    // The parts the template wires.
    struct Setup {
        engine::ObjectHandle modalOverlay; // optional
        engine::ObjectHandle popupWindow;  // required
        // A click on the overlay cancels the popup; read once, when the popup is created.
        bool allowCloseOnModalClick = false;
        engine::ComponentHandle<Havlora::LocalizedTextItem> localizedTitle;       // optional
        engine::ComponentHandle<Havlora::LocalizedTextItem> localizedDescription; // optional
        // Added to the window at the first show when missing.
        engine::ComponentHandle<engine::CanvasGroup> windowCanvasGroup;
    };

    // Without a window: std::invalid_argument.
    explicit Popup(Setup setup);

    // Hides the overlay and the window.
    virtual void Cancel();
    void OnOverlayClicked(const engine::PointerEventData& eventData);

    // None before the first show when the template gave none.
    engine::CanvasGroup* WindowCanvasGroup() const;

    // Whether the window shows.
    bool IsShown() const;
    // The keys the title and the description show; empty for a part the template lacks.
    std::string TitleKey() const;
    std::string ContentKey() const;
    // The template's parts; null for one it lacks or that is gone.
    engine::SceneObject* ModalOverlay() const;
    engine::SceneObject* PopupWindow() const;

protected:
    void Awake() override;

    // Fills the texts whose key is not empty, shows the overlay and the window, and lays the
    // window out.
    void ShowInternal(const std::string& titleLocalizationKey, const std::string& contentLocalizationKey);
    // Hides the window for `wait`, lays it out, then shows it.
    engine::Routine DelayLayout(engine::RoutineWait wait);

private:
    static void SetKey(const engine::ComponentHandle<Havlora::LocalizedTextItem>& item,
                       const std::string& key);

    Setup setup_;
    engine::RoutineId layoutRoutine_ = 0;
};

} // namespace TovixCore
