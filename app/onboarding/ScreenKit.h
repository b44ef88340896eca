#pragma once

#include <string>

#include "engine/Forward.h"
#include "engine/math/Color.h"
#include "engine/ui/Text.h"

namespace engine {
class InputField;
class Toggle;
} // namespace engine

namespace TovixCore {
class ChoicePopup;
}

namespace TovixApp {

class LaunchActionByClickedColor;

// Builders the onboarding's screen templates share, so every template is short and alike. The
// screen is a portrait phone of 1080 x 1920, one unit a pixel. Texts come from the localization
// table, in the app's language, by their key.
class ScreenKit {
public:
    ScreenKit() = delete;

    static constexpr float ScreenWidth = 1080;
    static constexpr float ScreenHeight = 1920;
    static constexpr int TitleSize = 64;
    static constexpr int BodySize = 44;

    // A rectangle inside the parent's, from the parent's top-left corner, y downwards, as a
    // screen mock-up reads.
    struct Area {
        float x = 0;
        float y = 0;
        float width = 0;
        float height = 0;
    };

    static const engine::Color Ink;        // body text
    static const engine::Color Accent;     // main buttons, links
    static const engine::Color Paper;      // screen background
    static const engine::Color FieldColor; // behind entry fields

    // A screen: a rectangle filling its parent, a CanvasGroup and, when animated, an Animator
    // taking the "In" and "Out" triggers with the clips the screen animator times.
    static engine::SceneObject& ScreenRoot(engine::SceneObject& parent, const std::string& name,
                                           bool animated = true);
    // A rectangle filling its parent.
    static void Stretch(engine::SceneObject& object);
    // An object with only a rectangle, to group controls.
    static engine::SceneObject& Group(engine::SceneObject& parent, const std::string& name, const Area& area);
    // A text showing the translation of `localizationKey`.
    static engine::Text& Label(engine::SceneObject& parent, const std::string& name,
                               const std::string& localizationKey, const Area& area, int fontSize = BodySize,
                               engine::TextAnchor alignment = engine::TextAnchor::UpperLeft);
    // A flat-coloured picture.
    static engine::Image& Image(engine::SceneObject& parent, const std::string& name, engine::Color color,
                                const Area& area);
    // A button: its background picture and a child "Text" showing `labelKey`, centred.
    static engine::Button& Button(engine::SceneObject& parent, const std::string& name,
                                  const std::string& labelKey, const Area& area);
    // An entry field on a background: a child "Text" shows the entry, a child "Placeholder" the
    // translation of `placeholderKey` while it is empty.
    static engine::InputField& Field(engine::SceneObject& parent, const std::string& name,
                                     const std::string& placeholderKey, const Area& area);
    // A tick box (child "Background" with its "Checkmark") and a child "Label" showing `labelKey`.
    static engine::Toggle& Toggle(engine::SceneObject& parent, const std::string& name,
                                  const std::string& labelKey, const Area& area);
    // A link that is the coloured part of a sentence: the sentence `sentenceName` carries the
    // colour test, and a clear button `buttonName` over it takes the tap.
    struct TextLink {
        LaunchActionByClickedColor& link;
        engine::Button& button;
    };
    static TextLink Link(engine::SceneObject& parent, const std::string& sentenceName,
                         const std::string& sentenceKey, const std::string& buttonName, const Area& area,
                         engine::TextAnchor alignment = engine::TextAnchor::UpperLeft);
    // A button and, in its place, a hidden label saying the screen waits for an answer: a screen
    // shows one of the two at a time.
    struct ActionWithLoader {
        engine::Button& button;
        engine::SceneObject& loader;
    };
    static ActionWithLoader ActionButton(engine::SceneObject& parent, const std::string& buttonName,
                                         const std::string& labelKey, const std::string& loaderName,
                                         const Area& area);
    // A hidden choice popup over the whole parent: "Overlay", and "Window" holding "Title",
    // "Content" and the buttons "FirstOption" and "SecondOption".
    static TovixCore::ChoicePopup& ChoicePopupOn(engine::SceneObject& parent, const std::string& name);
};

} // namespace TovixApp
