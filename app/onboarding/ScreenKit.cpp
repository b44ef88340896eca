/*
 * Builds the scene objects that onboarding templates are put together from, such as screens,
 * labels, buttons, entry fields, links and a choice popup. The builders add children under the
 * given parent and return references, so that a template can go on to wire them into its
 * controller. They rest on two placements: Place for a fixed rectangle measured from the top-left
 * corner, Stretch for one that fills the parent. Texts are made with a LocalizedTextItem beside
 * them, except the text a user types. Animated screens share one animator controller, made on
 * first use.
 */
#include "app/onboarding/ScreenKit.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "app/onboarding/LaunchActionByClickedColor.h"
#include "core/localization/LocalizedTextItem.h"
#include "core/navigation/ScreenTransitionAnimation.h"
#include "core/popups/ChoicePopup.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace TovixApp {

// Channels run from 0 to 1, the last being opacity. These colours have more than one use: Accent
// is also the colour a text link is tested for, and FieldColor also backs the popup's second
// button and the tick box.
const engine::Color ScreenKit::Ink{0.16f, 0.18f, 0.32f, 1};
const engine::Color ScreenKit::Accent{0.0f, 0.6f, 0.85f, 1};
const engine::Color ScreenKit::Paper{0.97f, 0.97f, 1.0f, 1};
const engine::Color ScreenKit::FieldColor{0.9f, 0.92f, 0.96f, 1};

namespace {

using TovixCore::ScreenAnimationType;
using TovixCore::ScreenTransitionAnimation;

// Used for both the in and the out clip, so a change here alters both.
constexpr float kSlideLength = 0.3f;

// Anchors and pivot all sit at the top-left corner, so the area's width and height are the
// object's size as they stand. The engine's y runs upwards and an Area's downwards, hence the
// minus sign: Area{90, 220, 900, 200} gives the position (90, -220) and a size of 900 by 200.
engine::SceneObject& Place(engine::SceneObject& parent, const std::string& name,
                           const ScreenKit::Area& area) {
    auto& object = parent.CreateChild(name);
    auto& rect = object.AddComponent<engine::RectTransform>(engine::Vector2{area.width, area.height});
    rect.anchorMin = {0, 1};
    rect.anchorMax = {0, 1};
    rect.pivot = {0, 1};
    rect.anchoredPosition = {area.x, -area.y};
    return object;
}

// The LocalizedTextItem has to stay on the same object as the text, because ChoicePopupOn looks it
// up from there and uses it without a null check.
engine::Text& LocalizedText(engine::SceneObject& object, const std::string& key, int fontSize,
                            engine::Color color) {
    auto& text = object.AddComponent<engine::Text>();
    text.fontSize = fontSize;
    text.color = color;
    object.AddComponent<Havlora::LocalizedTextItem>(key);
    return text;
}

// A centred text filling its parent.
engine::Text& FillingText(engine::SceneObject& parent, const std::string& name, const std::string& key,
                          int fontSize, engine::Color color) {
    auto& object = parent.CreateChild(name);
    object.AddComponent<engine::RectTransform>();
    ScreenKit::Stretch(object);
    auto& text = LocalizedText(object, key, fontSize, color);
    text.alignment = engine::TextAnchor::MiddleCenter;
    return text;
}

// The static lambda builds the controller once, and it is shared as const, so no screen can change
// it for the others. The trigger and clip names are asked of ScreenTransitionAnimation instead of
// being written out, so a name changed there is followed here.
std::shared_ptr<const engine::AnimatorController> SlideController() {
    static const auto controller = [] {
        auto made = std::make_shared<engine::AnimatorController>();
        const std::string in = ScreenTransitionAnimation::GetTriggerName(ScreenAnimationType::In);
        const std::string out = ScreenTransitionAnimation::GetTriggerName(ScreenAnimationType::Out);
        const std::string inClip = ScreenTransitionAnimation::GetAnimationName(ScreenAnimationType::In);
        const std::string outClip = ScreenTransitionAnimation::GetAnimationName(ScreenAnimationType::Out);
        // "None" is set by changes that play nothing on this screen.
        const std::string none = ScreenTransitionAnimation::GetTriggerName(ScreenAnimationType::None);
        // No transition below tests the third trigger, so it has to be declared here to be known
        // at all.
        made->parameters = {{in, engine::AnimatorParameterType::Trigger},
                            {out, engine::AnimatorParameterType::Trigger},
                            {none, engine::AnimatorParameterType::Trigger}};
        made->states = {{"Shown", std::nullopt},
                        {inClip, engine::AnimationClip{inClip, kSlideLength}},
                        {outClip, engine::AnimationClip{outClip, kSlideLength}}};
        made->defaultState = "Shown";
        made->transitions = {{"", inClip, {{engine::AnimatorConditionMode::If, in}}, std::nullopt},
                             {"", outClip, {{engine::AnimatorConditionMode::If, out}}, std::nullopt}};
        // If this throws, the static stays uninitialized and the next call builds the controller
        // again.
        made->Validate();
        return std::shared_ptr<const engine::AnimatorController>(std::move(made));
    }();
    return controller;
}

} // namespace

// With the anchors on opposite corners and no offset or extra size, the rectangle follows its
// parent whatever the parent's size. A RectTransform already there is reused and its earlier
// placement overwritten, which is why templates can create a background with an empty Area and
// stretch it afterwards.
void ScreenKit::Stretch(engine::SceneObject& object) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        rect = &object.AddComponent<engine::RectTransform>();
    }
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = {};
    rect->sizeDelta = {};
}

engine::SceneObject& ScreenKit::ScreenRoot(engine::SceneObject& parent, const std::string& name,
                                           bool animated) {
    auto& screen = parent.CreateChild(name);
    screen.AddComponent<engine::RectTransform>();
    Stretch(screen);
    // Added whether or not the screen is animated; only the Animator depends on the flag.
    screen.AddComponent<engine::CanvasGroup>();
    if (animated) {
        screen.AddComponent<engine::Animator>(SlideController());
    }
    return screen;
}

engine::SceneObject& ScreenKit::Group(engine::SceneObject& parent, const std::string& name,
                                      const Area& area) {
    return Place(parent, name, area);
}

engine::Text& ScreenKit::Label(engine::SceneObject& parent, const std::string& name,
                               const std::string& localizationKey, const Area& area, int fontSize,
                               engine::TextAnchor alignment) {
    auto& text = LocalizedText(Place(parent, name, area), localizationKey, fontSize, Ink);
    text.alignment = alignment;
    return text;
}

engine::Image& ScreenKit::Image(engine::SceneObject& parent, const std::string& name, engine::Color color,
                                const Area& area) {
    return Place(parent, name, area).AddComponent<engine::Image>(color);
}

ScreenKit::ActionWithLoader ScreenKit::ActionButton(engine::SceneObject& parent,
                                                    const std::string& buttonName,
                                                    const std::string& labelKey,
                                                    const std::string& loaderName, const Area& area) {
    // Button and loader get the same area, so one stands exactly where the other does. Only the
    // loader starts hidden, and nothing here ties the two together: whoever shows one has to hide
    // the other.
    auto& button = Button(parent, buttonName, labelKey, area);
    auto& loader = Label(parent, loaderName, "onboarding_please_wait", area).Object();
    loader.SetActive(false);
    return {button, loader};
}

ScreenKit::TextLink ScreenKit::Link(engine::SceneObject& parent, const std::string& sentenceName,
                                    const std::string& sentenceKey, const std::string& buttonName,
                                    const Area& area, engine::TextAnchor alignment) {
    // The sentence is created first and the button after it, over the same area. The button's
    // picture is made clear through its opacity, not left out, because it is the button's
    // targetGraphic and the sentence must show through it. Without a label key the button gets no
    // text that could cover the sentence.
    auto& sentence = Label(parent, sentenceName, sentenceKey, area, BodySize, alignment);
    auto& link = sentence.Object().AddComponent<LaunchActionByClickedColor>();
    link.ClickableColor = Accent;
    auto& button = Button(parent, buttonName, {}, area);
    button.Object().GetComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0};
    return {link, button};
}

engine::Button& ScreenKit::Button(engine::SceneObject& parent, const std::string& name,
                                  const std::string& labelKey, const Area& area) {
    auto& object = Place(parent, name, area);
    auto& background = object.AddComponent<engine::Image>(Accent);
    auto& button = object.AddComponent<engine::Button>();
    button.targetGraphic = background.WeakFromThis<engine::Image>();
    // Link relies on a missing key leaving out the child, and so does ChoicePopupOn, which adds a
    // "Text" of its own to each option button.
    if (!labelKey.empty()) {
        FillingText(object, "Text", labelKey, BodySize, engine::Color::White());
    }
    return button;
}

engine::InputField& ScreenKit::Field(engine::SceneObject& parent, const std::string& name,
                                     const std::string& placeholderKey, const Area& area) {
    auto& object = Place(parent, name, area);
    object.AddComponent<engine::Image>(FieldColor);
    auto& field = object.AddComponent<engine::InputField>();
    // The entry is the user's own text, never a key.
    auto& shownObject = object.CreateChild("Text");
    Stretch(shownObject);
    auto& shown = shownObject.AddComponent<engine::Text>();
    shown.fontSize = BodySize;
    shown.color = Ink;
    shown.alignment = engine::TextAnchor::MiddleLeft;
    // The placeholder can use FillingText since it is translated; the entry above is built by hand
    // because FillingText would add a LocalizedTextItem. FillingText centres its text, so the
    // alignment is set back to the left to line up with the entry. The colour is Ink at half
    // opacity.
    auto& placeholder = FillingText(object, "Placeholder", placeholderKey, BodySize,
                                    engine::Color{Ink.r, Ink.g, Ink.b, 0.5f});
    placeholder.alignment = engine::TextAnchor::MiddleLeft;
    field.textComponent = shown.WeakFromThis<engine::Text>();
    field.placeholder = placeholder.WeakFromThis<engine::Text>();
    return field;
}

engine::Toggle& ScreenKit::Toggle(engine::SceneObject& parent, const std::string& name,
                                  const std::string& labelKey, const Area& area) {
    auto& object = Place(parent, name, area);
    auto& toggle = object.AddComponent<engine::Toggle>();
    // The tick box is a square as high as the area, and the label takes what is left after a gap
    // of 24. An area 900 wide and 80 high gives a box of 80 by 80 and a label starting at 104, 900
    // - 80 - 24 = 796 wide. The area must be wider than its height plus 24, or the label has no
    // width left.
    const float box = area.height;
    Image(object, "Background", FieldColor, {0, 0, box, box});
    Label(object, "Label", labelKey, {box + 24, 0, area.width - box - 24, area.height});
    return toggle;
}

TovixCore::ChoicePopup& ScreenKit::ChoicePopupOn(engine::SceneObject& parent, const std::string& name) {
    // The popup component goes on this root, which stays active; the overlay and the window are
    // separate children, so they can be hidden without deactivating the component's own object.
    auto& root = parent.CreateChild(name);
    root.AddComponent<engine::RectTransform>();
    Stretch(root);

    auto& overlay = root.CreateChild("Overlay");
    overlay.AddComponent<engine::RectTransform>();
    Stretch(overlay);
    overlay.AddComponent<engine::Image>(engine::Color{0, 0, 0, 0.6f});

    constexpr float width = 900;
    constexpr float height = 760;
    // Centred on the fixed 1080 by 1920 screen, not on the parent's actual size: x is (1080 - 900)
    // / 2 = 90 and y is (1920 - 760) / 2 = 580.
    auto& window =
        Place(root, "Window", {(ScreenWidth - width) / 2, (ScreenHeight - height) / 2, width, height});
    window.AddComponent<engine::Image>(Paper);
    auto& windowGroup = window.AddComponent<engine::CanvasGroup>();
    auto& title =
        Label(window, "Title", {}, {60, 60, width - 120, 100}, TitleSize, engine::TextAnchor::UpperCenter);
    auto& content =
        Label(window, "Content", {}, {60, 190, width - 120, 300}, BodySize, engine::TextAnchor::UpperCenter);
    auto& first = Button(window, "FirstOption", {}, {60, height - 220, width - 120, 120});
    auto& second = Button(window, "SecondOption", {}, {60, height - 90 - 20, width - 120, 80});
    second.Object().GetComponent<engine::Image>()->color = FieldColor;
    // Made here and not by Button, because the options below need the labels themselves and the
    // second one, on its light background, needs Ink instead of white.
    auto& firstLabel = FillingText(first.Object(), "Text", {}, BodySize, engine::Color::White());
    auto& secondLabel = FillingText(second.Object(), "Text", {}, BodySize, Ink);

    TovixCore::Popup::Setup setup;
    setup.modalOverlay = overlay.Handle();
    setup.popupWindow = window.Handle();
    // The lookup goes unchecked because Label puts a LocalizedTextItem beside its text. A title or
    // content built in another way would need one too.
    setup.localizedTitle =
        title.Object().GetComponent<Havlora::LocalizedTextItem>()->WeakFromThis<Havlora::LocalizedTextItem>();
    setup.localizedDescription = content.Object()
                                     .GetComponent<Havlora::LocalizedTextItem>()
                                     ->WeakFromThis<Havlora::LocalizedTextItem>();
    setup.windowCanvasGroup = windowGroup.WeakFromThis<engine::CanvasGroup>();
    // The label must come from FillingText or Label, which add the item read here.
    auto option = [](engine::Button& button, engine::Text& label) {
        return std::make_unique<TovixCore::ChoicePopup::PopupOption>(
            button.WeakFromThis<engine::Button>(), label.Object()
                                                       .GetComponent<Havlora::LocalizedTextItem>()
                                                       ->WeakFromThis<Havlora::LocalizedTextItem>());
    };
    // The options are handed over as unique_ptr, so the popup takes ownership of them, while the
    // buttons and texts they refer to are held by weak handles and belong to the scene.
    auto& popup = root.AddComponent<TovixCore::ChoicePopup>(setup, option(first, firstLabel),
                                                            option(second, secondLabel));
    overlay.SetActive(false);
    window.SetActive(false);
    return popup;
}

} // namespace TovixApp
