/*
 * Sets the shared colour before reading it, so a redefining instance also colours its own text.
 */
#include "app/home/UIHavloraTextColor.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace TovixApp {

void UIHavloraTextColor::Start() {
    if (redefineBaseColor) {
        HavloraColor = color;
    }
    if (auto* text = Object().GetComponent<engine::Text>()) {
        text->color = HavloraColor;
    }
}

} // namespace TovixApp
