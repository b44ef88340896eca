/*
 * Builds the default button from code, in the shape the panels expect of a ButtonTemplate.
 */
#include "bridge/device/panels/ToothbrushButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Havlora {

engine::SceneObject& ToothbrushButton::Build(engine::SceneObject& parent) {
    engine::SceneObject& button = parent.CreateChild("ToothbrushButton");
    button.AddComponent<engine::RectTransform>(engine::Vector2{width, height});
    button.AddComponent<engine::Image>(engine::Color{0.2f, 0.2f, 0.2f, 1});
    // The rectangle and the button component belong on the root, where the panels ask for them;
    // the text is searched for among the children as well.
    button.AddComponent<engine::Button>();

    engine::SceneObject& label = button.CreateChild("Text");
    // As large as the button, so the text has its whole area.
    label.AddComponent<engine::RectTransform>(engine::Vector2{width, height});
    label.AddComponent<engine::Text>().fontSize = fontSize;
    return button;
}

} // namespace Havlora
