/*
 * Builds the scene objects of the on-screen debug console and connects its buttons. The canvas,
 * the scrolling list and the button bar are made first, because the MobileDebugView component is
 * set up with handles to them. The click handlers come last, as they need a handle to that view.
 * They then show, hide or empty the list for as long as the view exists.
 */
#include "core/logging/DebugConsolePrefab.h"

#include "core/logging/DebugEntryCard.h"
#include "core/logging/MobileDebugView.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Havlora {

namespace {

// Along the bottom of the screen, each with a face that takes the taps.
engine::Button& AddButton(engine::SceneObject& bar, const char* name, float x) {
    engine::SceneObject& object = bar.CreateChild(name);
    object.AddComponent<engine::RectTransform>(engine::Vector2{200, 80}).anchoredPosition = {x, -900};
    auto& face = object.AddComponent<engine::Image>(engine::Color{0.2f, 0.2f, 0.2f, 0.8f});
    auto& button = object.AddComponent<engine::Button>();
    button.targetGraphic = face.WeakFromThis<engine::Image>();
    return button;
}

} // namespace

engine::SceneObject& DebugConsolePrefab::Build(engine::Engine& engine) {
    engine::SceneObject& root = engine.CreateObject("MobileDebugView");
    auto& canvas = root.AddComponent<engine::Canvas>();
    root.AddComponent<engine::RectTransform>(engine::Vector2{1080, 1920});

    engine::SceneObject& scrollObject = root.CreateChild("DebugScrollview");
    scrollObject.position = scrollviewPosition;
    scrollObject.AddComponent<engine::RectTransform>(engine::Vector2{DebugEntryCard::width, 1600});
    auto& scroll = scrollObject.AddComponent<engine::ScrollRect>();
    engine::SceneObject& content = scrollObject.CreateChild("Content");
    content.AddComponent<engine::RectTransform>(engine::Vector2{DebugEntryCard::width, 0});
    content.AddComponent<engine::VerticalLayoutGroup>(); // cards stack top to bottom

    engine::SceneObject& bar = root.CreateChild("Buttons");
    bar.AddComponent<engine::RectTransform>(engine::Vector2{1080, 1920});
    engine::Button& display = AddButton(bar, "DisplayButton", -220);
    // Takes the same place as the display button, which works because showList keeps just one of
    // the two active.
    engine::Button& hide = AddButton(bar, "HideButton", -220);
    engine::Button& clean = AddButton(bar, "CleanButton", 220);
    // The scroll view is left active here, so hiding it is the first action on offer.
    display.Object().SetActive(false);

    auto& view = root.AddComponent<MobileDebugView>(MobileDebugView::Setup{
        .PrefabText = &DebugEntryCard::Build,
        .Content = content.Handle(),
        .DebugCanvas = canvas.WeakFromThis<engine::Canvas>(),
        .Buttons = bar.Handle(),
        .DebugScrollview = scroll.WeakFromThis<engine::ScrollRect>(),
    });

    // A weak handle, so the click handlers do not keep the view alive; each one locks it again
    // when clicked.
    auto console = view.WeakFromThis<MobileDebugView>();
    auto showList = [console, displayObject = display.Object().Handle(),
                     hideObject = hide.Object().Handle()](bool shown) {
        auto target = console.lock();
        auto displayButton = displayObject.lock();
        auto hideButton = hideObject.lock();
        // All three are checked before anything changes, so the list and its buttons cannot end up
        // out of step when one of them is gone.
        if (!target || target->IsDestroyed() || !displayButton || !hideButton) {
            return;
        }
        target->DisplayScrollview(shown);
        // After showList(true) the list is visible, the display button is off and the hide button
        // is on; false gives the reverse.
        displayButton->SetActive(!shown);
        hideButton->SetActive(shown);
    };
    // Each handler takes its own copy of showList, since the local one is gone once Build returns.
    display.onClick.Add([showList] { showList(true); });
    hide.onClick.Add([showList] { showList(false); });
    clean.onClick.Add([console] {
        // Locking alone is not enough: the view can still be in memory after it was destroyed in
        // the scene.
        if (auto target = console.lock(); target && !target->IsDestroyed()) {
            target->CleanAll();
        }
    });
    return root;
}

} // namespace Havlora
