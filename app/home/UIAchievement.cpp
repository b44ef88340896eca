/*
 * Fills one tile from a picture and a name; the name goes both to the object and to its label, and
 * a tile without an image or a label skips that part.
 */
#include "app/home/UIAchievement.h"

#include <utility>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace TovixApp {

void UIAchievement::SetAchievementInfo(std::shared_ptr<engine::Texture2D> picture, const std::string& name) {
    Object().SetName(name);
    // Assigning a null picture would clear the texture the image already has.
    if (picture) {
        if (auto* image = Object().GetComponent<engine::RawImage>()) {
            image->texture = std::move(picture);
        }
    }
    if (auto* label = Object().GetComponentInChildren<engine::Text>(true)) {
        label->text = name;
    }
}

} // namespace TovixApp
