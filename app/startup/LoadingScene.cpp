/*
 * Builds the overlay's object tree: a canvas with a dimmed layer that holds the spinner and the
 * text, and the checker beside that layer. The components find each other by their place in the
 * tree, and the services are injected last, from the root down.
 */
#include "app/startup/LoadingScene.h"

#include "app/composition/ProjectContext.h"
#include "app/startup/LoadingCircle.h"
#include "app/startup/LoadingReadyChecker.h"
#include "app/startup/LoadingText.h"
#include "engine/Engine.h"
#include "engine/container/Container.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace TovixApp {

namespace {

// Drawn over the scene it covers.
constexpr int kSortingOrder = 100;
const engine::Color kDimmed{0, 0, 0, 0.6f};

engine::SceneObject& UiChild(engine::SceneObject& parent, const char* name, engine::Vector2 size) {
    auto& child = parent.CreateChild(name);
    child.AddComponent<engine::RectTransform>(size);
    child.SetLocalPosition({0, 0, 0});
    return child;
}

} // namespace

void LoadingScene::Build(engine::Scene& scene) {
    auto& root = scene.CreateObject("LoadingCanvas");
    root.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;
    root.AddComponent<engine::RectTransform>(
        engine::Vector2{static_cast<float>(ProjectContext::DefaultScreenWidth),
                        static_cast<float>(ProjectContext::DefaultScreenHeight)});

    auto& overlay = UiChild(root, "Overlay", {});
    auto& overlayRect = *overlay.GetComponent<engine::RectTransform>();
    // Ties the layer to opposite corners of the canvas, so it follows the canvas size; its own
    // size is left empty for that reason.
    overlayRect.anchorMin = {0, 0};
    overlayRect.anchorMax = {1, 1};
    overlay.AddComponent<engine::Image>(kDimmed);

    auto& circle = UiChild(overlay, "LoadingCircle", {240, 240});
    auto& fill = circle.AddComponent<engine::Image>(engine::Color::White());
    fill.type = engine::ImageType::Filled;
    fill.fillMethod = engine::FillMethod::Radial360;
    // Starts empty, like the spinner's own count, so no full disc shows before the first update.
    fill.fillAmount = 0;
    // Needs the image on this same object: the spinner looks for it there when it starts.
    circle.AddComponent<LoadingCircle>();

    auto& label = UiChild(overlay, "LoadingText", {800, 200});
    // Measured from the centre: the circle reaches 120 down and the 200 high label begins at 160,
    // which leaves 40 between them.
    label.GetComponent<engine::RectTransform>()->anchoredPosition = {0, -260};
    auto& text = label.AddComponent<engine::Text>(LoadingText::Format(0));
    text.fontSize = 48;
    text.alignment = engine::TextAnchor::MiddleCenter;
    // Equal to the checker's 2 second minimum, so the text nears 100 % as the overlay may first
    // close, however far the actions are.
    label.AddComponent<LoadingText>().loadingTime = CountDuration;

    root.CreateChild("LoadingReadyChecker").AddComponent<LoadingReadyChecker>();
    // Comes after the whole tree is built, so that the checker is there to receive its action
    // list.
    scene.GetEngine().Services().InjectGameObject(root);
}

} // namespace TovixApp
